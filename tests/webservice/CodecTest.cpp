/*
 * Runs the text codecs on fixed inputs: MD5 digests, query strings, percent escapes, Base64 and
 * bounded integers. The two decoding styles differ on bad input: a broken percent escape stays in
 * the text as it is, while Base64 and integers are refused through a false result. Base64 and
 * integer values come back through an output argument.
 */
#include "Codec.h"

#include <gtest/gtest.h>

using namespace webservice;

TEST(Codec, Md5MatchesKnownDigests) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5Hex("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
}

TEST(Codec, QueryIsSplitInOrderAndDecoded) {
    Params p = parseQuery("name=a%20b&pwd=&ident=&ident=x&flag&bad=%zz&cn=%E4%B8%AD&plus=+1");
    // Repeated names keep separate entries, so the two ident parts bring the count to 8. A plus
    // sign is not turned into a space.
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(p[0], (std::pair<std::string, std::string>("name", "a b")));
    EXPECT_EQ(*findParam(p, "pwd"), "");
    EXPECT_EQ(*findParam(p, "ident"), "");  // the first of two
    EXPECT_EQ(*findParam(p, "flag"), "");
    EXPECT_EQ(*findParam(p, "bad"), "%zz");
    EXPECT_EQ(*findParam(p, "cn"), "\xE4\xB8\xAD");
    EXPECT_EQ(*findParam(p, "plus"), "+1");
    EXPECT_EQ(findParam(p, "missing"), nullptr);
    EXPECT_EQ(percentDecode("50%"), "50%");
    EXPECT_EQ(percentDecode("%4"), "%4");
}

// Line breaks between groups are skipped, but missing padding or data after padding is refused.
TEST(Codec, Base64DecodesStrictly) {
    struct Case {
        const char* in;
        bool ok;
        const char* out;
    } cases[] = {
        {"", true, ""},
        {"Zg==", true, "f"},
        {"Zm8=", true, "fo"},
        {"Zm9v", true, "foo"},
        {"Zm9v\r\nYmFy", true, "foobar"},
        {"Zm9", false, ""},
        {"Zg==Zg==", false, ""},
        {"Zm9v!", false, ""},
        {"Z===", false, ""},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(base64Decode(c.in, out), c.ok) << c.in;
        if (c.ok) {
            EXPECT_EQ(out, c.out) << c.in;
        }
    }
}

TEST(Codec, IntegersAreWholeAndInRange) {
    int64_t v = 0;
    EXPECT_TRUE(parseInt64("100001", 1, 2000000000, v));
    EXPECT_EQ(v, 100001);
    EXPECT_TRUE(parseInt64("-5", -10, 10, v));
    // The twenty nines do not fit 64 bits and must be refused, not wrapped or clamped.
    for (const char* bad : {"", "-", "12a", " 1", "99999999999999999999", "0x10"}) {
        EXPECT_FALSE(parseInt64(bad, INT64_MIN, INT64_MAX, v)) << bad;
    }
    EXPECT_FALSE(parseInt64("11", 0, 10, v));
}
