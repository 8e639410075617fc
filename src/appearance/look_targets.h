// The controls of the draw screen that the look from the settings file styles.
#pragma once

#include <array>

namespace appearance {

inline constexpr std::array<const char*, 2> kTitleLabels = {"透明标签_标题1", "透明标签_标题2"};
inline constexpr std::array<const char*, 15> kStatisticsLabels = {
    "透明标签4",       "透明标签6",       "透明标签7",       "透明标签8",       "透明标签9",
    "透明标签10",      "透明标签11",      "透明标签12",      "透明标签13",      "透明标签14",
    "标签_抽奖总人数", "标签_已中奖人数", "标签_未中奖人数", "标签_已弃权人数", "标签_中奖百分比"};
inline constexpr std::array<const char*, 3> kCumulativeLabels = {"透明标签3", "透明标签5",
                                                                 "透明标签_本次抽奖累计人数"};
inline constexpr char kCumulativePanel[] = "外形框_本次抽奖累计";
inline constexpr char kBackground[] = "动画框_底图";

}  // namespace appearance
