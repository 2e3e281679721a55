#pragma once
// Tags of the screens the fuzz scene keeps on the running scene, named once: two screens on one tag
// would keep the second out of the scene and its handlers out of the fuzzer's reach.
#include <cstddef>

namespace fuzzcore {

constexpr int kOwnProfileTag = 7001, kOtherProfileTag = 7002, kPawnTag = 7003;
constexpr int kMissionsTag = 7011, kShopTag = 7012, kRechargeTag = 7013, kVipTag = 7014;
constexpr int kLotteryTag = 7021, kSignUpTag = 7022, kMatchTag = 7023;
constexpr int kDiceTag = 7101, kHorseTag = 7102, kSlotTag = 7103, kTigerTag = 7104;

constexpr int kSceneTags[] = {kOwnProfileTag, kOtherProfileTag, kPawnTag,    kMissionsTag, kShopTag,
                              kRechargeTag,   kVipTag,          kLotteryTag, kSignUpTag,   kMatchTag,
                              kDiceTag,       kHorseTag,        kSlotTag,    kTigerTag};

constexpr bool sceneTagsDistinct() {
    constexpr size_t n = sizeof kSceneTags / sizeof kSceneTags[0];
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (kSceneTags[i] == kSceneTags[j])
                return false;
    return true;
}
static_assert(sceneTagsDistinct(), "two screens of the fuzz scene share a tag");

}  // namespace fuzzcore
