#pragma once
// VIP dialog (lobby child 100): the level, the next one, the score between them, the diamonds, three VIP
// cards for diamonds, and the level-up animation when a purchase lifts the level.
#include "LayoutParts.h"
#include "ScreenBase.h"

namespace engine {
class LoadingBar;
class Sprite;
class TextBase;
}  // namespace engine

class vipLayer : public ScreenBase {
    SCREEN_CREATE(vipLayer)
    bool init() override;
    void onEnter() override;

    void updateInfo();
    void TouchClose();
    void TouchAdd();
    void TouchBuy(int tag);
    void TouchKnow();
    void TouchKnowClose();
    void BuyCardResp(const char* body, int length, int result, void*);

    // The level-up effect and the names it looks up in it.
    static LayoutParts declaredLevelUp();
    int shownLevel() const { return m_shownLevel; }
    int levelUps() const { return m_levelUps; }
    engine::LoadingBar* progressBar() const { return m_bar; }

protected:
    void bindWidgets() override;

private:
    void playFlame();
    void playLevelUp(int level);

    int m_shownLevel = 0;
    int m_levelUps = 0;
    engine::Node* m_info = nullptr;
    engine::Sprite* m_level = nullptr;
    engine::Sprite* m_next = nullptr;
    engine::LoadingBar* m_bar = nullptr;
    engine::TextBase* m_progress = nullptr;
    engine::TextBase* m_diamonds = nullptr;
    engine::Button* m_cards[3] = {};  // tags 1..3
};
