// The sections and keys of the settings file. Three keys hold the em dash U+2014 before
// "颜色值"; a hyphen in its place would name another key.
#pragma once

#include <string_view>

namespace appearance::settings {

// The three font groups, each with the four keys below.
inline constexpr std::string_view kTitleSection = "标题设置";
inline constexpr std::string_view kNameLabelSection = "部门姓名设置";
inline constexpr std::string_view kMarqueeSection = "幸运号跑马标签设置";
inline constexpr std::string_view kFontFaceKey = "字体名称";
inline constexpr std::string_view kFontSizeKey = "字体大小";
inline constexpr std::string_view kBoldKey = "加粗";
inline constexpr std::string_view kTextColourKey = "文本颜色";

inline constexpr std::string_view kColourSection = "统计标签颜色显示及底图颜色设置";
inline constexpr std::string_view kStatisticsTextColourKey = "中奖人员信息统计标签文本—颜色值";
inline constexpr std::string_view kCumulativeTextColourKey = "中奖人员信息累计标签文本颜色—颜色值";
inline constexpr std::string_view kCumulativePanelColourKey = "中奖人员信息累计标签背景颜色—颜色值";

inline constexpr std::string_view kBackgroundSection = "标题及背景底图设置";
inline constexpr std::string_view kBackgroundPathKey = "背景底图路径";

inline constexpr std::string_view kSkinSection = "皮肤设置";
inline constexpr std::string_view kSkinNameKey = "皮肤名称";

inline constexpr std::string_view kTitleVisibilitySection = "标题是否显示";
inline constexpr std::string_view kTitlesShownKey = "是否显示";

inline constexpr std::string_view kStartSection = "程序启动后设置";
inline constexpr std::string_view kShortcutHelpAtStartKey = "是否快捷键说明";

inline constexpr std::string_view kDrawIntervalSection = "连续抽奖时间间隔设置";
inline constexpr std::string_view kDrawIntervalKey = "时间";

}  // namespace appearance::settings
