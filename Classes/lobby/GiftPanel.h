#pragma once
// The gift panel both profiles open over themselves from "gift.csb": six gift buttons whose tags are the
// gift ids, and the fairy-grass panel with its amount box. The owner says how a gift goes out.
#include <cstdint>
#include <functional>
#include <utility>

#include "LayoutParts.h"
#include "engine/core/Ref.h"

namespace engine {
class EditBox;
class Node;
}  // namespace engine

class GiftPanel {
public:
    using Send = std::function<void(int propId, int num)>;
    explicit GiftPanel(Send send) : m_send(std::move(send)) {}

    // Hides the owner's window, replaces an earlier panel on the host at the gift tag and binds the new
    // one; its close button runs closeAll.
    void open(engine::Node* host, engine::Node* window, std::function<void()> closeAll);
    // Takes the panel off the host.
    void close();
    // A gift button: fairy grass opens the amount panel; any other gift goes at once, one of it.
    void giftSend(int propId);
    // The amount panel's send: nothing for no amount, the recharge offer for more than the purse.
    void caoSend();

    engine::Node* panel() const { return m_panel.get(); }
    engine::Node* amountPanel() const;
    engine::EditBox* amountBox() const { return m_panel ? m_box : nullptr; }

    static constexpr int kFairyGrass = 11;
    // The panel's layout and every name it looks up in it.
    static LayoutParts declared();

private:
    Send m_send;
    // Held so that the amount box stays valid for as long as this panel is the one shown.
    engine::RefPtr<engine::Node> m_panel;
    engine::EditBox* m_box = nullptr;
};
