// Text and name checks: byte classes, trimming, replacing, the word filter and its file, placeholders,
// splitting and case.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "StringCheck.h"

namespace {

using Words = std::vector<std::string>;

// The filter list is static and shared by all these tests, and both AddFilterString() and
// ReadBadWords() append to it. It is cleared on both sides of a test so that no word carries over.
class StringCheckTest : public ::testing::Test {
protected:
    void SetUp() override { StringCheck::_filter_strings.clear(); }
    void TearDown() override {
        StringCheck::_filter_strings.clear();
        for (const std::string& path : files_) std::remove(path.c_str());
    }
    // Taking the word by value lets tests pass literals while AddFilterString() gets a named,
    // modifiable string.
    static void addWord(std::string word) { StringCheck::AddFilterString(word); }
    // A file under the temporary folder holding exactly these bytes.
    std::string writeFile(const std::string& bytes) {
        // mkstemp() writes the chosen name over the X characters, so this must be a writable
        // array. It also creates the file, whose descriptor is closed before the stream opens it
        // again by name.
        char path[] = "/tmp/pelorin_badwords_XXXXXX";
        const int fd = mkstemp(path);
        EXPECT_GE(fd, 0);
        close(fd);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out. Binary mode keeps newlines and NUL bytes as
        // given.
        std::ofstream(path, std::ios::binary) << bytes;
        files_.push_back(path);
        return path;
    }

private:
    std::vector<std::string> files_;
};

// Turns its variable arguments into the va_list that ReplaceVaParams() reads. Each pair is a
// placeholder followed by a value whose C type must fit its letter: int for i, long long for l, a
// C string for s. A plain int under l would be read with the wrong type, hence literals such as
// -1LL.
std::string replaced(std::string text, const char* types, int count, ...) {
    va_list args;
    va_start(args, count);
    StringCheck::ReplaceVaParams(text, types, args, count);
    va_end(args);
    return text;
}

// Control characters and the space count as punctuation too, since the first range starts at 1.
// NUL and the bytes from 128 up do not, which lets the bytes of UTF-8 characters through.
TEST_F(StringCheckTest, PunctuationIsAsciiOtherThanLettersAndDigits) {
    auto inRanges = [](int b) {
        return (b >= 1 && b <= 47) || (b >= 58 && b <= 64) || (b >= 91 && b <= 96) || (b >= 123 && b <= 127);
    };
    for (int b = 0; b < 256; ++b) EXPECT_EQ(StringCheck::IsPunc(static_cast<char>(b)), inRanges(b)) << b;
}

// Only the space character is trimmed, so a leading tab stays. The argument is changed in place
// and the result is also returned, which is why both are compared.
TEST_F(StringCheckTest, TrimRemovesOuterSpacesOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"  word  ", "word"}, {"word", "word"}, {"", ""},     {" ", ""},    {"  ", ""},        {"     ", ""},
        {" a b ", "a b"},     {"\tx ", "\tx"},  {"x  ", "x"}, {"  x", "x"}, {"张三 ", "张三"},
    };
    for (const auto& c : cases) {
        std::string text = c.first;
        EXPECT_EQ(StringCheck::Trim(text), c.second) << "[" << c.first << "]";
        EXPECT_EQ(text, c.second) << "[" << c.first << "]";
    }
}

TEST_F(StringCheckTest, ReplaceTakesEveryOccurrenceOnceLeftToRight) {
    struct Case {
        const char *text, *from, *to, *want;
    };
    // Inserted copies are not searched again, matches do not overlap, an empty search changes nothing.
    const Case cases[] = {
        {"aXbXc", "X", "--", "a--b--c"},
        {"aba", "a", "aa", "aabaa"},
        {"abc", "", "z", "abc"},
        {"aaaa", "aa", "b", "bb"},
        {"aaa", "aa", "b", "ba"},
        {"a.b.", ".", "", "ab"},
        {"张三张三", "三", "四", "张四张四"},
        {"abc", "abcd", "x", "abc"},
    };
    // Both functions must agree on the whole table. The text is set again in between because
    // replace_all1() has already changed it. For "aaa" with "aa" the match at 0 moves the search
    // on to 2, where one "a" remains, giving "ba".
    for (const Case& c : cases) {
        std::string text = c.text;
        StringCheck::replace_all1(text, c.from, c.to);
        EXPECT_EQ(text, c.want) << c.text << " / " << c.from;
        text = c.text;
        EXPECT_EQ(StringCheck::Replace(text, c.from, c.to), c.want) << c.text << " / " << c.from;
    }
}

// Bytes from 128 up are accepted without a check that they form valid UTF-8, as the \xff\x80 case
// shows. A filter word counts only when it is whole: its first character alone passes. An empty
// name is refused.
TEST_F(StringCheckTest, NamesAreLettersDigitsAndWideCharactersWithoutFilterWords) {
    addWord("坏蛋");
    const std::pair<const char*, bool> cases[] = {
        {"", false},     {"abc123", true},  {"a b", false},       {"a_b", false}, {"a-b", false},
        {"a.b", false},  {"ab\x01", false}, {"张三", true},       {"张3a", true}, {"张三坏蛋", false},
        {"坏蛋", false}, {"坏", true},      {"Ab\xff\x80", true},
    };
    for (const auto& c : cases) EXPECT_EQ(StringCheck::CheckName(c.first), c.second) << c.first;
}

// With an empty list every text passes. Words match anywhere inside a text, so "x" rejects "xyz".
TEST_F(StringCheckTest, FilterWordsAreFoundAndEachBecomesTwoAsterisks) {
    EXPECT_TRUE(StringCheck::CheckFilterString("anything"));
    addWord("坏蛋");
    addWord("x");
    EXPECT_FALSE(StringCheck::CheckFilterString("你是坏蛋"));
    EXPECT_FALSE(StringCheck::CheckFilterString("xyz"));
    EXPECT_TRUE(StringCheck::CheckFilterString("XYZ"));  // case-sensitive
    // The replacement does not depend on the word's length: the six-byte word and the single x
    // both become two asterisks. The last word and the two x after it follow each other directly,
    // which gives the run of six at the end.
    std::string text = "坏蛋和x和坏蛋xx";
    StringCheck::ReplaceFilterStrings(&text);
    EXPECT_EQ(text, "**和**和******");
}

// Empty pieces between slashes are left out and only the slash separates, so the space and the
// final newline stay in the last word. Reading appends without removing duplicates: 3 words become
// 6 after the second call.
TEST_F(StringCheckTest, BadWordsFileGivesItsSlashSeparatedWordsEachTimeItIsRead) {
    const std::string path = writeFile("坏蛋/ab//c d\n");
    ASSERT_TRUE(StringCheck::ReadBadWords(path.c_str()));
    EXPECT_EQ(StringCheck::_filter_strings, (Words{"坏蛋", "ab", "c d\n"}));
    ASSERT_TRUE(StringCheck::ReadBadWords(path.c_str()));
    EXPECT_EQ(StringCheck::_filter_strings.size(), 6u);
    StringCheck::_filter_strings.clear();
    // The length is given because a string built from the literal alone would end at the NUL.
    ASSERT_TRUE(StringCheck::ReadBadWords(writeFile(std::string("a/b\0c/d", 7)).c_str()));
    EXPECT_EQ(StringCheck::_filter_strings, (Words{"a", "b"}));  // the text ends at a NUL

    testing::internal::CaptureStdout();
    EXPECT_FALSE(StringCheck::ReadBadWords("/nonexistent/pelorin/badwords.txt"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "StringCheck::ReadBadWords Fail\n");
    // A failed read leaves the list as it was, still holding "a" and "b".
    EXPECT_EQ(StringCheck::_filter_strings.size(), 2u);
}

// A file that fills the whole buffer leaves no NUL in it; the split must stop at the bytes read.
TEST_F(StringCheckTest, BadWordsFileOfTheBufferSizeOrMoreSplitsOnlyWhatWasRead) {
    // Every word but the last takes two bytes with its slash, and "zz" takes the final two, so a
    // buffer of n bytes holds n / 2 words. With n = 10 that would be "w/w/w/w/zz", five words. The
    // size must be even for this, which the assertion below confirms.
    std::string full;
    while (full.size() < StringCheck::kBadWordsBytes - 2) full += "w/";
    full += "zz";
    ASSERT_EQ(full.size(), StringCheck::kBadWordsBytes);
    // The second file runs past the buffer. Its surplus must not be read, or the last word would
    // be "zztail" or "more" instead of "zz".
    for (const std::string& bytes : {full, full + "tail/more"}) {
        StringCheck::_filter_strings.clear();
        ASSERT_TRUE(StringCheck::ReadBadWords(writeFile(bytes).c_str()));
        ASSERT_EQ(StringCheck::_filter_strings.size(), StringCheck::kBadWordsBytes / 2);
        EXPECT_EQ(StringCheck::_filter_strings.front(), "w");
        EXPECT_EQ(StringCheck::_filter_strings.back(), "zz");
    }
}

// One pair fills every occurrence of its placeholder, as with {n}. The l value is 2^40, too large
// for 32 bits, so a value cut to int would show up here.
TEST_F(StringCheckTest, PlaceholdersTakeTheirValueByType) {
    EXPECT_EQ(replaced("n={n},{n}", "i", 1, "{n}", -42), "n=-42,-42");
    EXPECT_EQ(replaced("{big}", "l", 1, "{big}", 1099511627776LL), "1099511627776");
    EXPECT_EQ(replaced("hi {name}", "s", 1, "{name}", "张三"), "hi 张三");
    EXPECT_EQ(replaced("{a}{b}{c}", "isl", 3, "{a}", 1, "{b}", "x", "{c}", -1LL), "1x-1");
    // An unknown type takes only its placeholder; the next pair starts at the following argument.
    EXPECT_EQ(replaced("{a}{b}", "xi", 2, "{a}", "{b}", 7), "{a}7");
    // The count ends the loop, not the type text.
    EXPECT_EQ(replaced("{a}{b}", "ii", 1, "{a}", 1, "{b}", 2), "1{b}");
}

TEST_F(StringCheckTest, SplitsKeepEmptyPiecesAndSkipWholeSeparators) {
    const std::pair<std::string, Words> chars[] = {
        {"a/b", {"a", "b"}}, {"a//b", {"a", "", "b"}},     {"", {""}},
        {"/", {"", ""}},     {"张/三/", {"张", "三", ""}},
    };
    for (const auto& c : chars) {
        // SplitChars() returns pointers into the text it is given, each ending where its separator
        // stood, so it needs a writable, NUL-terminated copy that outlives the list of pieces.
        std::vector<char> buffer(c.first.begin(), c.first.end());
        buffer.push_back('\0');
        std::vector<char*> out;
        StringCheck::SplitChars(buffer.data(), '/', out);
        EXPECT_EQ(Words(out.begin(), out.end()), c.second) << c.first;
        for (char* piece : out) {
            EXPECT_GE(piece, buffer.data());  // pieces point into the buffer
            // An empty last piece points at the terminator, which is the buffer's last element, so
            // the strict bound still holds.
            EXPECT_LT(piece, buffer.data() + buffer.size());
        }
    }

    struct Case {
        std::string text, separator;
        Words want;
    };
    const Case strings[] = {
        {"a,b", ",", {"a", "b"}},
        {"a,", ",", {"a", ""}},
        {"", ",", {""}},
        {",,", ",", {"", "", ""}},
        {"a::b::c", "::", {"a", "b", "c"}},
        {"a::", "::", {"a", ""}},
        {":::", "::", {"", ":"}},
        {"张三和李四", "和", {"张三", "李四"}},
        {"ab", "", {"ab"}},
    };
    // Each case is copied because its expected list is changed below. In ":::" the two-character
    // separator matches at 0 and the search goes on after it, leaving ":" as the second piece. An
    // empty separator leaves the text whole.
    for (Case c : strings) {
        Words out{"kept"};
        StringCheck::SplitString(c.text, c.separator, &out);
        c.want.insert(c.want.begin(), "kept");  // appended, not replaced
        EXPECT_EQ(out, c.want) << c.text << " / " << c.separator;
    }
}

TEST_F(StringCheckTest, CaseChangesAsciiLettersOnly) {
    std::string upper = "ab张Cd-z9";
    StringCheck::ToUpper(&upper[0]);
    EXPECT_EQ(upper, "AB张CD-Z9");
    std::string lower = "AB张cD-Z9";
    StringCheck::ToLower(&lower[0]);
    EXPECT_EQ(lower, "ab张cd-z9");

    std::string all;
    // Byte 0 is left out because it would end the text for functions that get only a char pointer.
    // The bytes therefore start at 1, and byte b lies at index b - 1.
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    std::string up = all, down = all;
    StringCheck::ToUpper(&up[0]);
    StringCheck::ToLower(&down[0]);
    for (int b = 1; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const size_t i = static_cast<size_t>(b - 1);
        EXPECT_EQ(up[i], (b >= 'a' && b <= 'z') ? static_cast<char>(b - 32) : c) << b;
        EXPECT_EQ(down[i], (b >= 'A' && b <= 'Z') ? static_cast<char>(b + 32) : c) << b;
    }
}

}  // namespace
