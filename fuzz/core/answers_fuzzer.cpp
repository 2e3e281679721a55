// Arbitrary bodies for the web-answer handling of every tag and for the order answers, with the lobby
// and the tables open; long bodies too (deep nesting must come out as bad data, never a crash).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCore.h"
#include "HttpCusClient.h"

namespace {
const char* const kTags[] = {"sendLoginPhone",
                             "sendLoginPhoneWithToken",
                             "sendLoginWx",
                             "sendLoginWechatWithOpenid",
                             "NormalLogin",
                             "QuickLogin",
                             "sendBindPhone",
                             "treeGet",
                             "treeDo",
                             "checkupdate",
                             "checkhost",
                             "resetpasswdCheck",
                             "resetpasswdSet",
                             "requireOrder",
                             "sendRankWARranks",
                             "requireZadanRank",
                             "requireZadanMsglist",
                             "sendRankCharm",
                             "sendRankRich",
                             "sendRankMax",
                             "requireSslextInfo",
                             "sendRankSsl",
                             "requireNotice",
                             "requireMail",
                             "sendMailNormal",
                             "requireMailCount",
                             "requireMailRead",
                             "Smscallback",
                             "uploadimg",
                             "requireWarSeat",
                             "cardCheck",
                             "cardGet",
                             "requireWechatPrepay"};
constexpr size_t kTagCount = sizeof kTags / sizeof kTags[0];
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzcore::startOnce(fuzzcore::Screens::All);
    if (size < 1)
        return 0;
    const char* body = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    HttpCusClient* web = HttpCusClient::getInstance();
    const unsigned pick = data[0];
    if (pick < kTagCount * 2) {
        web->handleAnswer(kTags[pick % kTagCount], true, 200, body, length);
    } else {
        web->handleOrderAnswer(std::to_string(pick % 12), true, 200, body, length);
    }
    // Answers mostly redraw at once; the frame step over every open screen cost more than the answer
    // itself, and stepping one input in eight finds more in the same time.
    fuzzcore::resetAfterInput(fuzzcore::oneInEight(data, size));
    return 0;
}
