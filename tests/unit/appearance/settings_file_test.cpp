// The settings file on disk: what reads give for files of any shape, the exact bytes a write
// leaves, the writes that must not happen, and the encodings of the values.
#include "appearance/settings_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "appearance/settings_keys.h"
#include "platform/gbk.h"

namespace {

namespace fs = std::filesystem;
namespace keys = appearance::settings;

// GBK bytes of a UTF-8 text, so that the file contents in the tables stay readable.
std::string G(std::string_view utf8) { return platform::Utf8ToGbk(utf8); }

// Gives each test a new temporary folder that plays the program directory, with helpers that put
// and fetch the raw bytes of the settings file. Expected results are compared with those bytes,
// independently of the class under test.
class SettingsFileTest : public ::testing::Test {
 protected:
  SettingsFileTest() {
    // mkdtemp needs the six X at the end and overwrites them in place with a unique suffix, so the
    // pattern has to be a writable string.
    std::string pattern = (fs::temp_directory_path() / "settings_test_XXXXXX").string();
    directory_ = mkdtemp(pattern.data());
  }
  ~SettingsFileTest() override {
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(directory_, ignored);
  }

  fs::path FilePath() const { return directory_ / "ztsz.qvd"; }

  // Takes bytes as they are to lie on disk, so Chinese text has to pass through G first. The
  // stream closes on return, before anything reads the file.
  void PutFile(const std::string& bytes) const {
    std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  // Returns nullopt for a file that cannot be opened, which keeps a missing file apart from an
  // empty one.
  std::optional<std::string> FileBytes() const {
    std::ifstream in(FilePath(), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  // Makes a new object on each call, so a read after a write in the same test cannot be answered
  // from something the writing object remembered.
  appearance::SettingsFile Settings() const {
    return appearance::SettingsFile(directory_.string());
  }

  fs::path directory_;
};

// ---- Reading ----------------------------------------------------------------------------

struct ReadCase {
  // Becomes part of the test's name, where GoogleTest accepts only letters, digits and underscores
  // and wants each name once.
  const char* what;
  std::optional<std::string> file;  // nullopt: no file
  // Section, key and expected value are UTF-8 while the file holds GBK, so each lookup crosses the
  // two encodings.
  std::string section;
  std::string key;
  // Empty both for an item that is missing and for one stored with an empty value; ReadSetting
  // alone does not tell them apart.
  std::string expected;
};

class SettingsReadTest : public SettingsFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsReadTest, GivesTheFirstMatchingItem) {
  const ReadCase& c = GetParam();
  if (c.file) PutFile(*c.file);
  EXPECT_EQ(Settings().ReadSetting(c.section, c.key), c.expected);
}

// Just over a million characters, used both as a line outside any section and as a key, to show
// that no line length cuts the parsing short.
const std::string kLongLine(1 << 20, 'x');
const std::string kLongValue(100000, 'v');

// A value starts after the first equals sign, so k=x=y gives x=y. The search does not stop at the
// first block of a section: when 字体大小 is missing from the first 标题设置 block, it passes 皮肤设置 and
// finds 30 in the second. If both blocks hold the key, the earlier one wins. Lines that are
// neither header nor item are skipped, and items above the first header belong to no section.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsReadTest,
    ::testing::Values(
        ReadCase{"no_file", std::nullopt, "标题设置", "字体大小", ""},
        ReadCase{"crlf", G("[标题设置]\r\n字体名称=时尚中黑简体\r\n字体大小=70\r\n"), "标题设置",
                 "字体大小", "70"},
        ReadCase{"lf_and_gbk_value", G("[标题设置]\n字体名称=时尚中黑简体\n"), "标题设置",
                 "字体名称", "时尚中黑简体"},
        ReadCase{"cr_only", G("[标题设置]\r字体大小=70\r加粗=真\r"), "标题设置", "加粗", "真"},
        ReadCase{"no_trailing_line_end", G("[标题设置]\r\n字体大小=70"), "标题设置", "字体大小",
                 "70"},
        ReadCase{"byte_order_mark", "\xEF\xBB\xBF" + G("[标题设置]\r\n字体大小=70\r\n"), "标题设置",
                 "字体大小", "70"},
        ReadCase{"blanks_around_names_and_value", G("  [ 标题设置 ]  \r\n\t字体大小 \t= 70 \t\r\n"),
                 "标题设置", "字体大小", "70"},
        ReadCase{"text_after_header", G("[标题设置] ; note\r\n字体大小=70\r\n"), "标题设置",
                 "字体大小", "70"},
        ReadCase{"empty_value", G("[标题设置]\r\n字体名称=\r\n"), "标题设置", "字体名称", ""},
        ReadCase{"value_holding_equals", G("[a]\r\nk=x=y\r\n"), "a", "k", "x=y"},
        ReadCase{"first_of_duplicate_keys", G("[标题设置]\r\n字体大小=70\r\n字体大小=48\r\n"),
                 "标题设置", "字体大小", "70"},
        ReadCase{"key_in_second_block_of_section",
                 G("[标题设置]\r\n字体名称=甲\r\n[皮肤设置]\r\n皮肤名称=乙\r\n[标题设置]\r\n"
                   "字体大小=30\r\n"),
                 "标题设置", "字体大小", "30"},
        ReadCase{"first_block_wins", G("[a]\r\nk=1\r\n[a]\r\nk=2\r\n"), "a", "k", "1"},
        ReadCase{"key_of_another_section", G("[皮肤设置]\r\n字体大小=70\r\n[标题设置]\r\n"),
                 "标题设置", "字体大小", ""},
        ReadCase{"item_before_any_section", G("字体大小=70\r\n[标题设置]\r\n"), "标题设置",
                 "字体大小", ""},
        ReadCase{"longer_key", G("[标题设置]\r\n字体大小2=70\r\n"), "标题设置", "字体大小", ""},
        ReadCase{"names_compare_case", "[abc]\r\nKey=1\r\n", "abc", "key", ""},
        ReadCase{"garbage_lines",
                 "\x01\x02\xFF\xFE\r\n[unclosed\r\nno equals sign\r\n=\r\n\x81\r\n" +
                     G("[标题设置]\r\n") + "\x7F\x80\r\n" + G("字体大小=70\r\n"),
                 "标题设置", "字体大小", "70"},
        ReadCase{"over_long_lines", kLongLine + "\r\n[a]\r\n" + kLongLine + "=1\r\nk=" + kLongValue,
                 "a", "k", kLongValue},
        ReadCase{"hyphen_is_another_key",
                 G("[统计标签颜色显示及底图颜色设置]\r\n中奖人员信息统计标签文本-颜色值=255\r\n"),
                 std::string(keys::kColourSection), std::string(keys::kStatisticsTextColourKey),
                 ""},
        ReadCase{"em_dash_key",
                 "[" + G("统计标签颜色显示及底图颜色设置") + "]\r\n" +
                     "\xD6\xD0\xBD\xB1\xC8\xCB\xD4\xB1\xD0\xC5\xCF\xA2\xCD\xB3\xBC\xC6\xB1\xEA\xC7"
                     "\xA9\xCE\xC4\xB1\xBE\xA1\xAA\xD1\xD5\xC9\xAB\xD6\xB5=255\r\n",
                 std::string(keys::kColourSection), std::string(keys::kStatisticsTextColourKey),
                 "255"},
        // The second byte of 乚 is "]": the header must not end inside the character.
        ReadCase{"bracket_as_second_byte", G("[乚]\r\nk=1\r\n"), "乚", "k", "1"},
        // Bytes that are not GBK come back as the characters that keep them.
        ReadCase{"value_with_stray_bytes", "[a]\r\nk=C:\\\xFF\xD6\xD0.jpg\r\n", "a", "k",
                 "C:\\\uF7FF中.jpg"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SettingsFileTest, ExistsOnlyForAFile) {
  EXPECT_FALSE(Settings().SettingsFileExists());
  // A folder under the file's name must count as no settings file, and reading from it must give
  // an empty value instead of failing.
  fs::create_directory(FilePath());
  EXPECT_FALSE(Settings().SettingsFileExists());
  EXPECT_EQ(Settings().ReadSetting("a", "k"), "");
  // The name has to be free again before a real file can be put there. That file is empty, and
  // still counts as existing.
  fs::remove(FilePath());
  PutFile("");
  EXPECT_TRUE(Settings().SettingsFileExists());
}

TEST_F(SettingsFileTest, EveryReadAndWriteGoesToTheFile) {
  const appearance::SettingsFile settings = Settings();
  EXPECT_TRUE(settings.WriteSetting("连续抽奖时间间隔设置", "时间", "2000"));
  EXPECT_EQ(settings.ReadSetting("连续抽奖时间间隔设置", "时间"), "2000");
  // Changes the file behind the object's back. The next read must give 3000, not the 2000 this
  // same object wrote.
  PutFile(G("[连续抽奖时间间隔设置]\r\n时间=3000\r\n"));
  EXPECT_EQ(settings.ReadSetting("连续抽奖时间间隔设置", "时间"), "3000");
  EXPECT_TRUE(settings.WriteSetting("皮肤设置", "皮肤名称", "中国大红"));
  // The second write has to start from the file's present bytes: building on what the object wrote
  // earlier would bring 2000 back.
  EXPECT_EQ(FileBytes(),
            G("[连续抽奖时间间隔设置]\r\n时间=3000\r\n[皮肤设置]\r\n皮肤名称=中国大红\r\n"));
}

// ---- Writing ----------------------------------------------------------------------------

struct WriteCase {
  const char* what;
  std::optional<std::string> before;  // nullopt: no file
  std::string section;
  std::string key;
  std::string value;
  // The whole file, byte for byte, so that a change to any line other than the item's fails the
  // test.
  std::string after;
};

class SettingsWriteTest : public SettingsFileTest,
                          public ::testing::WithParamInterface<WriteCase> {};

TEST_P(SettingsWriteTest, ChangesOnlyTheItem) {
  const WriteCase& c = GetParam();
  if (c.before) PutFile(*c.before);
  EXPECT_TRUE(Settings().WriteSetting(c.section, c.key, c.value));
  EXPECT_EQ(FileBytes(), c.after);
  EXPECT_EQ(Settings().ReadSetting(c.section, c.key), c.value);
  // The new contents go through a temporary file beside the real one, and a successful write must
  // not leave it behind.
  EXPECT_FALSE(fs::exists(directory_ / "ztsz.qvd.tmp"));
}

// Lines that are no items, some with bytes that are not GBK. They stand before and after the
// changed item and must survive exactly, so a write may not normalise the lines it does not touch.
const std::string kOtherLines = "\x01garbage \xFF\x81\r\n; comment\r\n\r\n";

// A replaced value keeps the text up to and including the blanks after the equals sign, but loses
// trailing blanks: "=  48  " becomes "=  9". A new item goes into the section's first block, after
// its last line that is not blank, so the empty line before the next header stays there. Added
// lines copy the file's line end, CR LF when the file is new or empty. An unfinished last line is
// ended first: "[a]" becomes "[a]", line feed, "k=1", line feed.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsWriteTest,
    ::testing::Values(
        WriteCase{"creates_the_file", std::nullopt, "标题设置", "字体大小", "70",
                  G("[标题设置]\r\n字体大小=70\r\n")},
        WriteCase{"em_dash_key_in_gbk", std::nullopt, std::string(keys::kColourSection),
                  std::string(keys::kCumulativeTextColourKey), "128",
                  "[" + G("统计标签颜色显示及底图颜色设置") + "]\r\n" +
                      G("中奖人员信息累计标签文本颜色") + "\xA1\xAA" + G("颜色值") + "=128\r\n"},
        WriteCase{"replaces_the_value_and_keeps_other_bytes",
                  kOtherLines + G("[标题设置]\r\n字体名称=宋体\r\n字体大小=48\r\n") + kOtherLines,
                  "标题设置", "字体大小", "70",
                  kOtherLines + G("[标题设置]\r\n字体名称=宋体\r\n字体大小=70\r\n") + kOtherLines},
        WriteCase{"keeps_the_key_as_written", G("[标题设置]\n  字体大小 =  48  \n"), "标题设置",
                  "字体大小", "9", G("[标题设置]\n  字体大小 =  9\n")},
        WriteCase{"replaces_a_value_on_a_last_line_without_line_end", G("[a]\r\nk=1"), "a", "k",
                  "22", G("[a]\r\nk=22")},
        WriteCase{"replaces_the_first_of_duplicates", "[a]\r\nk=1\r\nk=2\r\n[a]\r\nk=3\r\n", "a",
                  "k", "9", "[a]\r\nk=9\r\nk=2\r\n[a]\r\nk=3\r\n"},
        WriteCase{"replaces_in_the_block_a_read_finds", "[a]\r\nx=1\r\n[b]\r\n[a]\r\nk=3\r\n", "a",
                  "k", "9", "[a]\r\nx=1\r\n[b]\r\n[a]\r\nk=9\r\n"},
        WriteCase{
            "adds_after_the_sections_last_line",
            G("[标题设置]\r\n字体名称=宋体\r\n\r\n[皮肤设置]\r\n皮肤名称=中国大红\r\n"), "标题设置",
            "加粗", "假",
            G("[标题设置]\r\n字体名称=宋体\r\n加粗=假\r\n\r\n[皮肤设置]\r\n皮肤名称=中国大红\r\n")},
        WriteCase{"adds_to_the_first_block_of_a_section", "[a]\r\nx=1\r\n[b]\r\n[a]\r\ny=2\r\n",
                  "a", "k", "9", "[a]\r\nx=1\r\nk=9\r\n[b]\r\n[a]\r\ny=2\r\n"},
        WriteCase{"adds_to_a_header_without_line_end", "x=0\n[a]", "a", "k", "1",
                  "x=0\n[a]\nk=1\n"},
        WriteCase{"adds_a_section_after_a_last_line_without_line_end", "[a]\r\nx=1", "b", "k", "1",
                  "[a]\r\nx=1\r\n[b]\r\nk=1\r\n"},
        WriteCase{"new_lines_end_like_the_file", "[a]\nx=1\n", "b", "k", "1",
                  "[a]\nx=1\n[b]\nk=1\n"},
        WriteCase{"keeps_the_byte_order_mark", "\xEF\xBB\xBF[a]\r\nk=1\r\n", "a", "k", "2",
                  "\xEF\xBB\xBF[a]\r\nk=2\r\n"},
        WriteCase{"empty_file", "", "a", "k", "", "[a]\r\nk=\r\n"},
        WriteCase{"value_with_stray_bytes_written_back", std::nullopt, "a", "k", "x\uF7FFy",
                  "[a]\r\nk=x\xFFy\r\n"}),
    [](const auto& info) { return std::string(info.param.what); });

struct RefusedCase {
  const char* what;
  std::string section;
  std::string key;
  std::string value;
};

class SettingsRefusedWriteTest : public SettingsFileTest,
                                 public ::testing::WithParamInterface<RefusedCase> {};

// Each of these would store a line that does not read back as the same item, or would break
// the file's other items.
TEST_P(SettingsRefusedWriteTest, LeavesTheFileAsItWas) {
  const RefusedCase& c = GetParam();
  // Already holds k in section a, so a write that wrongly went through would change or add to
  // these bytes.
  const std::string before = "[a]\r\nk=1\r\n";
  PutFile(before);
  EXPECT_FALSE(Settings().WriteSetting(c.section, c.key, c.value));
  EXPECT_EQ(FileBytes(), before);
}

// The key k=x would be stored as k=x=1 and read back as k with the value x=1. The value with a
// line feed would open a section b. A lone carriage return is refused as well, because reading
// accepts it as a line end and would see k=2 as a further item. A bracket in a section name would
// end the header early.
INSTANTIATE_TEST_SUITE_P(Names, SettingsRefusedWriteTest,
                         ::testing::Values(RefusedCase{"empty_section", "", "k", "1"},
                                           RefusedCase{"empty_key", "a", "", "1"},
                                           RefusedCase{"key_with_equals", "a", "k=x", "1"},
                                           RefusedCase{"section_with_bracket", "a]", "k", "1"},
                                           RefusedCase{"value_with_line_feed", "a", "k", "1\n[b]"},
                                           RefusedCase{"value_with_carriage_return", "a", "k",
                                                       "1\rk=2"},
                                           RefusedCase{"key_with_line_break", "a", "k\r\n", "1"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SettingsFileTest, AFailedWriteLeavesTheOldFileWhole) {
  const std::string before = G("[标题设置]\r\n字体大小=70\r\n");
  PutFile(before);
  // The temporary file cannot be made when a folder stands at its name.
  fs::create_directory(directory_ / "ztsz.qvd.tmp");
  // The failure is reported through the return value, and the old contents must still be readable
  // afterwards, not only present as bytes.
  EXPECT_FALSE(Settings().WriteSetting("标题设置", "字体大小", "48"));
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(Settings().ReadSetting("标题设置", "字体大小"), "70");
}

TEST_F(SettingsFileTest, AFolderInPlaceOfTheFileIsNotReplaced) {
  fs::create_directory(FilePath());
  // Here it is the final name that is taken, not the temporary one; the write must report failure
  // and leave the folder standing.
  EXPECT_FALSE(Settings().WriteSetting("a", "k", "1"));
  EXPECT_TRUE(fs::is_directory(FilePath()));
}

TEST_F(SettingsFileTest, AMissingProgramDirectoryFailsQuietly) {
  const appearance::SettingsFile settings((directory_ / "gone").string());
  // The write comes first, so the two checks after it also show that it did not create the missing
  // folder and a file in it.
  EXPECT_FALSE(settings.WriteSetting("a", "k", "1"));
  EXPECT_FALSE(settings.SettingsFileExists());
  EXPECT_EQ(settings.ReadSetting("a", "k"), "");
}

// ---- Value encodings --------------------------------------------------------------------

TEST(SettingValuesTest, NumbersReadAsTheNumberTheTextHolds) {
  // Reading stops at the first character that does not belong to a whole number, so 70.9 gives 70
  // and -5.9 gives -5. Eleven nines overflow 32 bits and twenty nines overflow 64 bits as well;
  // both must end at the limit instead of wrapping. Full-width digits are not digits here and give
  // 0. The smallest int is written as a subtraction because 2147483648 itself does not fit an int.
  const struct {
    const char* text;
    int number;
  } cases[] = {{"70", 70},
               {"0", 0},
               {"", 0},
               {"abc", 0},
               {" 43", 43},
               {"12abc", 12},
               {"70.9", 70},
               {"-5", -5},
               {"-5.9", -5},
               {"99999999999", 2147483647},
               {"-99999999999", -2147483647 - 1},
               {"99999999999999999999", 2147483647},
               {"-99999999999999999999", -2147483647 - 1},
               {"１２", 0}};
  for (const auto& c : cases) EXPECT_EQ(appearance::SettingNumber(c.text), c.number) << c.text;
  EXPECT_EQ(appearance::NumberSettingText(70), "70");
  EXPECT_EQ(appearance::NumberSettingText(-1), "-1");
}

TEST(SettingValuesTest, ColoursAreDecimalColourValues) {
  // The largest colour is 16777215, white, so 16777216 is the first value refused. Refused values
  // become 0, black, and -1 must not wrap round to a large unsigned colour.
  const struct {
    const char* text;
    tk::Colour colour;
  } cases[] = {{"123903", tk::Rgb(255, 227, 1)},
               {"16777215", tk::Rgb(255, 255, 255)},
               {"128", tk::Rgb(128, 0, 0)},
               {"0", 0},
               {"", 0},
               {"red", 0},
               {"123903.9", tk::Rgb(255, 227, 1)},
               // Outside the colour range: not the toolkit's default or transparent colour.
               {"16777216", 0},
               {"4278190080", 0},
               {"-1", 0}};
  for (const auto& c : cases) EXPECT_EQ(appearance::SettingColour(c.text), c.colour) << c.text;
  EXPECT_EQ(appearance::ColourSettingText(tk::Rgb(255, 227, 1)), "123903");
  EXPECT_EQ(appearance::ColourSettingText(0), "0");
}

TEST(SettingValuesTest, OnlyTheWholeTextTrueIsTrue) {
  EXPECT_TRUE(appearance::SettingBoolean("真"));
  // The comparison is exact, so even a trailing blank makes the text false. Blanks around a value
  // in the file do no harm, since ReadSetting has already removed them.
  for (const char* text : {"假", "", "是", "1", "true", "真真", "真 ", "TRUE"}) {
    EXPECT_FALSE(appearance::SettingBoolean(text)) << text;
  }
  // The written text has to be the very word that the reading side accepts, otherwise a stored
  // true would come back as false.
  EXPECT_EQ(appearance::BooleanSettingText(true), "真");
  EXPECT_EQ(appearance::BooleanSettingText(false), "假");
}

}  // namespace
