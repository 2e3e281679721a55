// Digest, signing, framing, text cutting and JSON record reading: the code that needs no engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "HttpSign.h"
#include "MD5.h"
#include "MsgFrame.h"
#include "PlayerRecords.h"
#include "TMSystem.h"

namespace {

// The inputs come from the MD5 test suite in RFC 1321. The empty one digests padding alone, and
// the last, 80 bytes long, spans more than one 64-byte block.
TEST(CoreMD5Test, KnownDigests) {
    struct Case {
        std::string in, hex;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(MD5::hex(c.in), c.hex) << c.in;
}

TEST(CoreMD5Test, PiecewiseUpdateMatchesOneShot) {
    std::string text(300, 'x');
    // The letters repeat every 26 bytes, which does not divide 64, so neighbouring blocks differ
    // and a block skipped or taken twice changes the digest.
    for (size_t i = 0; i < text.size(); ++i) text[i] = char('a' + i % 26);
    // The steps sit around the 64-byte block: 63 leaves it one byte short, 64 fills it exactly, 65
    // spills one byte over, and 200 covers several blocks in one call.
    for (size_t step : {1u, 7u, 63u, 64u, 65u, 200u}) {
        MD5 md;
        // The last piece is cut to what is left: with step 200 the pieces are 200 and 100 bytes.
        for (size_t pos = 0; pos < text.size(); pos += step)
            md.update(text.data() + pos, std::min(step, text.size() - pos));
        EXPECT_EQ(md.toString(), MD5::hex(text)) << step;
    }
}

TEST(CoreTextTest, GetRandomStaysInItsRange) {
    struct Case {
        int max, min, lo, hi;
    };
    // The maximum is passed first and both bounds can be drawn. A minimum that is not below the
    // maximum is dropped, so {100, 200} draws from 0 to 100; a maximum of zero or less gives only
    // 0.
    const Case cases[] = {
        {100, 50, 50, 100}, {100, 100, 0, 100}, {100, 200, 0, 100}, {-5, 0, 0, 0}, {0, 0, 0, 0}};
    srand48(7);
    for (const auto& c : cases) {
        bool sawLo = false, sawHi = false;
        // The widest range has 101 values, so 3000 even draws practically cannot miss either end.
        for (int i = 0; i < 3000; ++i) {
            int v = TMSystem::GetRandom(c.max, c.min);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            sawLo |= v == c.lo;
            sawHi |= v == c.hi;
        }
        EXPECT_TRUE(sawLo && sawHi) << c.max << "," << c.min;
    }
}

TEST(CoreTextTest, ByteClassifiers) {
    EXPECT_TRUE(TMSystem::isNumber('0'));
    EXPECT_TRUE(TMSystem::isNumber('9'));
    EXPECT_FALSE(TMSystem::isNumber('a'));
    // The answer is 1 or -1, not a bool: both count as true in a condition, so callers have to
    // compare. 0xE4 is the first byte of a three-byte UTF-8 character such as 中.
    EXPECT_EQ(TMSystem::is_zh_ch('\xe4'), 1);
    EXPECT_EQ(TMSystem::is_zh_ch('a'), -1);
}

TEST(CoreTextTest, CharacterCountFollowsUtf8) {
    struct Case {
        std::string text;
        int count;
    };
    // Broken text is still counted: a lead byte whose continuation is cut off is one character,
    // and each stray continuation byte is one of its own.
    const Case cases[] = {
        {"ab中文", 4},
        {"", 0},
        {"\xc3\xa9x", 2},          // two-byte character
        {"\xf0\x9f\x98\x80z", 2},  // four-byte character
        {"a\xe4", 2},
        {"\xe4\xb8", 1},
        {"\x80\x80", 2},  // cut short, stray continuation bytes
    };
    for (const auto& c : cases) EXPECT_EQ(TMSystem::getRealStringLength(c.text), c.count) << c.text;
}

TEST(CoreTextTest, SubStringByCharacters) {
    struct Case {
        std::string text;
        int from, to;
        std::string out;
    };
    // Positions count characters from 1 and both ends are included, so 2 to 2 of "a中b" is "中". An
    // end of 0 reaches to the end of the text; a negative start, or a start past the end position,
    // gives an empty text.
    const Case cases[] = {
        {"a中b", 2, 2, "中"},     {"a中b", 1, 0, "a中b"}, {"a中b", 3, 2, ""},
        {"a中b", -1, 2, ""},      {"", 1, 1, ""},         {"\xf0\x9f\x98\x80z", 1, 1, "\xf0\x9f\x98\x80"},
        {"ab\xe4", 3, 3, "\xe4"},
    };
    for (const auto& c : cases) EXPECT_EQ(TMSystem::subString(c.text, c.from, c.to), c.out) << c.text;
}

TEST(CoreTextTest, CutStopsAtCharacterBoundary) {
    struct Case {
        std::string text;
        size_t limit;
        std::string out;
    };
    // The limit is in bytes and 中 takes three: "P中文" fits "P中" into 4 bytes but only "P" into 3.
    // Seven such characters are 21 bytes, so a limit of 20 keeps six of them, 18 bytes.
    const Case cases[] = {
        {"P中文", 4, "P中"},
        {"P中文", 3, "P"},
        {"P1234", 20, "P1234"},
        {"中文中文中文中", 20, "中文中文中文"},
        {"abc\xf0\x9f\x98\x80", 5, "abc"},
        {"", 4, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TMSystem::cutUtf8(c.text, c.limit), c.out) << c.text << " " << c.limit;
}

// Stricter than common URL encoding: the marks - . _ ~ are escaped as well, and the hex digits are
// upper case.
TEST(CoreSignTest, UrlEncodeKeepsOnlyLettersAndDigits) {
    EXPECT_EQ(HttpSign::URLEncode("a b-1"), "a%20b%2D1");
    EXPECT_EQ(HttpSign::URLEncode("中"), "%E4%B8%AD");
    EXPECT_EQ(HttpSign::URLEncode("+._~"), "%2B%2E%5F%7E");
    EXPECT_EQ(HttpSign::URLEncode("Az09"), "Az09");
}

TEST(CoreSignTest, GroupsEncodeModelLineNumberAndEveryDeviceValue) {
    // The first value goes in as given, space included, while the model and the line number are
    // escaped.
    EXPECT_EQ(HttpSign::versionGroup("1.0 b", "Pixel 5", "+86", ""), "v=1.0 b_._Pixel%205_._%2B86&ident=");
    // A device value with a space would make the URL one that the transfer refuses.
    // Unreserved characters stay as the host gave them: the usual device ids are signed unchanged.
    EXPECT_EQ(HttpSign::deviceGroup("u u", "s-1", "d.2"), "d=u%20u_._s-1_._d.2");
    // An empty value keeps its place, so the two separators stand side by side and the third value
    // stays third.
    EXPECT_EQ(HttpSign::deviceGroup("8f1c-22ab_~x", "", "a&b=c"), "d=8f1c-22ab_~x_.__._a%26b%3Dc");
    std::string longGroup = HttpSign::deviceGroup(std::string(200, 'u'), "s", "d");
    // The whole group is capped at 127 bytes: "d=" and 125 letters here, with the later values cut
    // off altogether.
    EXPECT_EQ(longGroup.size(), 127u);
    // Cut where an escape would be split: the group ends before it.
    for (size_t pad = 110; pad < 127; ++pad) {
        // The first escape starts at index pad + 5. With pad 110 all four end exactly at 127; with
        // 111 the fourth would need byte 128 and has to go whole; from 120 on none fits, hence the
        // npos check.
        const std::string g = HttpSign::deviceGroup(std::string(pad, 'u'), "    ", "d");
        const size_t pct = g.rfind('%');
        if (pct != std::string::npos) {
            EXPECT_GE(g.size(), pct + 3) << g;
        }
    }
}

TEST(CoreSignTest, QueryShapeAndSignature) {
    // The pairs keep the order given and come first, then channel, the extra pairs, ts, the
    // version group, the device group and the token.
    std::string q = HttpSign::buildQuery({{"gid", "42"}, {"usertoken", "tok"}}, "web", {}, "1700000000",
                                         "v=1_._m_._l&ident=", "d=u_._s_._i", "tk");
    EXPECT_EQ(q, "gid=42&usertoken=tok&channel=web&ts=1700000000&v=1_._m_._l&ident=&d=u_._s_._i&token=tk");
    std::string url = HttpSign::signedUrl("http://127.0.0.1:1", "/tree/get?", q);
    // The signature is the MD5 of the query text alone, appended last; host and path are not part
    // of it.
    EXPECT_EQ(url, "http://127.0.0.1:1/tree/get?" + q + "&sign=" + MD5::hex(q));
    std::string swapped = HttpSign::buildQuery({{"usertoken", "tok"}, {"gid", "42"}}, "web", {}, "1700000000",
                                               "v=1_._m_._l&ident=", "d=u_._s_._i", "tk");
    // Pairs are not sorted before signing, so the same pairs in another order give another
    // signature.
    EXPECT_NE(HttpSign::sign(q), HttpSign::sign(swapped));
    std::string wx = HttpSign::buildQuery({{"buildcode", "3"}}, "web", {{"ident", ""}}, "1", "v", "d", "t");
    EXPECT_EQ(wx, "buildcode=3&channel=web&ident=&ts=1&v&d&token=t");
}

TEST(CoreFrameTest, HeaderLimits) {
    struct Case {
        int command, length;
        MsgFrame::Cut cut;
    };
    // Both ends of each range are accepted: commands from 10000 to 1000000, body lengths from 0 to
    // 10228.
    const Case cases[] = {
        {9999, 0, MsgFrame::Cut::Bad},         {1000001, 0, MsgFrame::Cut::Bad},
        {10000, 0, MsgFrame::Cut::Frame},      {1000000, 0, MsgFrame::Cut::Frame},
        {100020, -1, MsgFrame::Cut::Bad},      {100020, 10229, MsgFrame::Cut::Bad},
        {100020, 10228, MsgFrame::Cut::Frame},
    };
    std::vector<char> buf(MsgFrame::kMaxFrameSize + 16, 'z');
    for (const auto& c : cases) {
        MsgFrame::writeHeader(buf.data(), c.command, c.length, -7);
        MsgFrame::View v;
        // A negative length counts as no body here; converted to size_t as it is, it would become
        // a huge size.
        size_t have = MsgFrame::kHeaderSize + size_t(c.length > 0 ? c.length : 0);
        EXPECT_EQ(MsgFrame::cut(buf.data(), have, v), c.cut) << c.command << " " << c.length;
        if (c.cut == MsgFrame::Cut::Frame) {
            EXPECT_EQ(v.result, -7);
            // The size reported is that of the whole frame, header included.
            EXPECT_EQ(v.size, int(have));
            if (c.length > 0) {
                // One byte short of a full frame means waiting, not an error. Without a body the
                // missing byte would belong to the header, so that row is left out.
                EXPECT_EQ(MsgFrame::cut(buf.data(), have - 1, v), MsgFrame::Cut::NeedMore);
            }
        }
    }
    MsgFrame::View v;
    // The buffer still holds the valid header of the last row, so only the byte count can cause
    // this answer.
    EXPECT_EQ(MsgFrame::cut(buf.data(), 11, v), MsgFrame::Cut::NeedMore);
}

TEST(CoreRecordsTest, NoticeAndMailMembersAreChecked) {
    rapidjson::Document d;
    d.Parse(R"([{"id":3,"name":"n","tag":"x","type":1.5,"title":7,"content":"c","status":2},{}])");
    // The list starts with one entry: a size of 2 afterwards shows that reading replaces the
    // content instead of appending to it.
    std::vector<_NoticeInfo> notices{_NoticeInfo{}};
    ASSERT_TRUE(PlayerRecords::readNotices(d, notices));
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].id, 3);
    EXPECT_EQ(notices[0].name, "n");
    EXPECT_EQ(notices[0].tag, 0);     // text where an integer belongs counts as absent
    EXPECT_EQ(notices[0].type, 0);    // fraction too
    EXPECT_EQ(notices[0].title, "");  // number where a text belongs
    EXPECT_EQ(notices[0].status, 2);

    std::vector<_MailInfo> mails(1);
    mails[0].title = "kept";
    // An empty array is refused just like a body that is no array, and a refusal leaves the
    // caller's list as it was.
    for (const char* body : {"[]", "{}", "5", R"("x")"}) {
        rapidjson::Document e;
        e.Parse(body);
        EXPECT_FALSE(PlayerRecords::readMails(e, mails)) << body;
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_EQ(mails[0].title, "kept");
    }
    // An element that is no object, the 4 here, still takes its place in the list as an entry with
    // default values.
    d.Parse(
        R"([{"id":1,"gid":2,"from_id":3,"from_name":"f","title":"t","content":"c","ctime":"9","status":1}, 4])");
    ASSERT_TRUE(PlayerRecords::readMails(d, mails));
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].from_name, "f");
    EXPECT_EQ(mails[0].gid, 2);
    EXPECT_EQ(mails[1].id, 0);
}

}  // namespace
