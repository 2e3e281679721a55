#include "engine/ui/LayoutLoader.h"

#include <rapidjson/document.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/FileSystem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ParticleNode.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SubSceneNode.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

using Json = rapidjson::Value;
constexpr int kMaxNesting = 16;

// Parsed files by full path, used again while the file holds the same text: screens are built from the
// same few layouts again and again (a table rebuilds its seats on every room entry), and reading a file
// costs far less than parsing it.
struct CachedLayout {
    std::string text;
    std::shared_ptr<const rapidjson::Document> doc;
};
constexpr size_t kMaxCachedLayouts = 256;

std::map<std::string, CachedLayout>& layoutCache() {
    static auto* cache = new std::map<std::string, CachedLayout>();
    return *cache;
}

std::shared_ptr<const rapidjson::Document> parseFile(const std::string& file) {
    const std::string path = FileSystem::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        log("layout %s not found", file.c_str());
        return nullptr;
    }
    std::string text = FileSystem::getInstance()->getStringFromFile(path);
    auto& cache = layoutCache();
    auto it = cache.find(path);
    if (it != cache.end() && it->second.text == text)
        return it->second.doc;
    auto doc = std::make_shared<rapidjson::Document>();
    doc->Parse(text.c_str(), text.size());
    if (doc->HasParseError() || !doc->IsObject()) {
        log("layout %s is malformed", file.c_str());
        return nullptr;
    }
    if (it == cache.end() && cache.size() >= kMaxCachedLayouts)
        cache.clear();
    cache[path] = CachedLayout{std::move(text), doc};
    return doc;
}

const Json* member(const Json& v, const char* name) {
    auto it = v.FindMember(name);
    return it == v.MemberEnd() ? nullptr : &it->value;
}

bool getString(const Json& v, const char* name, std::string& out) {
    const Json* m = member(v, name);
    if (!m || !m->IsString())
        return false;
    out.assign(m->GetString(), m->GetStringLength());
    return true;
}

bool getNumber(const Json& v, const char* name, float& out) {
    const Json* m = member(v, name);
    if (!m || !m->IsNumber())
        return false;
    float f = m->GetFloat();
    if (!std::isfinite(f))
        return false;
    out = f;
    return true;
}

bool getInt(const Json& v, const char* name, int& out) {
    const Json* m = member(v, name);
    if (!m || !m->IsInt())
        return false;
    out = m->GetInt();
    return true;
}

bool getBool(const Json& v, const char* name, bool& out) {
    const Json* m = member(v, name);
    if (!m || !m->IsBool())
        return false;
    out = m->GetBool();
    return true;
}

bool getPair(const Json& v, const char* name, float& a, float& b) {
    const Json* m = member(v, name);
    if (!m || !m->IsArray() || m->Size() != 2 || !(*m)[0].IsNumber() || !(*m)[1].IsNumber())
        return false;
    float x = (*m)[0].GetFloat(), y = (*m)[1].GetFloat();
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    a = x;
    b = y;
    return true;
}

bool getColor(const Json& v, const char* name, Color3& out) {
    const Json* m = member(v, name);
    if (!m || !m->IsArray() || m->Size() != 3)
        return false;
    uint8_t c[3];
    for (unsigned i = 0; i < 3; ++i) {
        if (!(*m)[i].IsInt() || (*m)[i].GetInt() < 0 || (*m)[i].GetInt() > 255)
            return false;
        c[i] = static_cast<uint8_t>((*m)[i].GetInt());
    }
    out = Color3(c[0], c[1], c[2]);
    return true;
}

Timeline* buildTimeline(const Json& root) {
    const Json* tl = member(root, "timeline");
    int duration = 0;
    if (tl && tl->IsObject())
        getInt(*tl, "duration", duration);
    Timeline* t = Timeline::create(duration);
    if (!tl || !tl->IsObject())
        return t;
    float speed;
    if (getNumber(*tl, "speed", speed))
        t->setTimeSpeed(speed);
    const Json* anims = member(*tl, "animations");
    if (anims && anims->IsObject()) {
        for (auto it = anims->MemberBegin(); it != anims->MemberEnd(); ++it) {
            const Json& r = it->value;
            if (r.IsArray() && r.Size() == 2 && r[0].IsInt() && r[1].IsInt())
                t->addAnimationInfo(it->name.GetString(), r[0].GetInt(), r[1].GetInt());
        }
    }
    return t;
}

Node* buildNode(const Json& v, const std::string& file, int depth);

// Creates the node of a type with its type-specific fields; null for an unknown type.
Node* makeTyped(const std::string& type, const Json& v, const std::string& file, int depth) {
    std::string s;
    float f;
    int n;
    bool b;
    Color3 c;
    if (type == "Node")
        return Node::create();
    if (type == "Layer")
        return Layer::create();
    if (type == "Panel") {
        Panel* p = Panel::create();
        if (getColor(v, "backgroundColor", c))
            p->setBackGroundColor(c);
        if (getString(v, "backgroundImage", s))
            p->setBackGroundImage(s);
        if (getBool(v, "clipping", b))
            p->setClippingEnabled(b);
        return p;
    }
    if (type == "ScrollView" || type == "ListView") {
        ScrollView* sv = type == "ListView" ? ListView::create() : ScrollView::create();
        if (getString(v, "direction", s))
            sv->setDirection(s == "horizontal" ? ScrollView::Direction::HORIZONTAL
                             : s == "both"     ? ScrollView::Direction::BOTH
                                               : ScrollView::Direction::VERTICAL);
        if (getBool(v, "bounce", b))
            sv->setBounceEnabled(b);
        if (auto* lv = dynamic_cast<ListView*>(sv))
            if (getNumber(v, "itemsMargin", f))
                lv->setItemsMargin(f);
        return sv;
    }
    if (type == "Button") {
        Button* btn = Button::create();
        std::string normal, pressed, disabled;
        getString(v, "normal", normal);
        getString(v, "pressed", pressed);
        getString(v, "disabled", disabled);
        btn->loadTextures(normal, pressed, disabled);
        if (getString(v, "title", s))
            btn->setTitleText(s);
        if (getColor(v, "titleColor", c))
            btn->setTitleColor(c);
        if (getNumber(v, "titleFontSize", f))
            btn->setTitleFontSize(f);
        if (getString(v, "titleFontName", s))
            btn->setTitleFontName(s);
        if (getBool(v, "pressedAction", b))
            btn->setPressedActionEnabled(b);
        if (getNumber(v, "zoomScale", f))
            btn->setZoomScale(f);
        return btn;
    }
    if (type == "Text" || type == "TextField" || type == "BitmapText" || type == "Label") {
        TextBase* t = type == "BitmapText" ? static_cast<TextBase*>(BitmapText::create())
                      : type == "Label"    ? static_cast<TextBase*>(Label::create())
                                           : static_cast<TextBase*>(Text::create());
        if (auto* bt = dynamic_cast<BitmapText*>(t))
            if (getString(v, "fnt", s))
                bt->setFntFile(s);
        if (getString(v, "fontName", s))
            t->setFontName(s);
        if (getNumber(v, "fontSize", f))
            t->setFontSize(f);
        if (getColor(v, "textColor", c))
            t->setTextColor(c);
        if (getString(v, "text", s))
            t->setString(s);
        return t;
    }
    if (type == "ImageView") {
        ImageView* iv = ImageView::create();
        if (getBool(v, "scale9", b))
            iv->setScale9Enabled(b);
        if (getString(v, "picture", s))
            iv->loadTexture(s);
        return iv;
    }
    if (type == "Sprite") {
        Sprite* sp = Sprite::create();
        if (getString(v, "picture", s))
            sp->setTexture(s);
        if (getString(v, "frame", s))
            sp->setSpriteFrame(s);
        return sp;
    }
    if (type == "NineSliceSprite") {
        NineSliceSprite* ns = nullptr;
        if (getString(v, "picture", s))
            ns = NineSliceSprite::create(s);
        return ns ? ns : NineSliceSprite::create();
    }
    if (type == "CheckBox") {
        CheckBox* cb = CheckBox::create();
        std::string bg, cross;
        getString(v, "background", bg);
        getString(v, "cross", cross);
        cb->loadTextures(bg, cross);
        if (getBool(v, "selected", b))
            cb->setSelected(b);
        return cb;
    }
    if (type == "Slider") {
        Slider* sl = Slider::create();
        if (getString(v, "bar", s))
            sl->loadBarTexture(s);
        if (getString(v, "ball", s))
            sl->loadSlidBallTextures(s);
        if (getInt(v, "percent", n))
            sl->setPercent(n);
        return sl;
    }
    if (type == "LoadingBar") {
        LoadingBar* lb = LoadingBar::create();
        if (getString(v, "picture", s))
            lb->loadTexture(s);
        if (getNumber(v, "percent", f))
            lb->setPercent(f);
        if (getString(v, "direction", s) && s == "right")
            lb->setDirection(LoadingBar::Direction::RIGHT);
        return lb;
    }
    if (type == "RichText")
        return RichText::create();
    if (type == "EditBox") {
        EditBox* eb = EditBox::create();
        if (getString(v, "background", s))
            eb->setBackgroundName(s);
        if (getString(v, "placeholder", s))
            eb->setPlaceHolder(s);
        if (getInt(v, "maxLength", n))
            eb->setMaxLength(n);
        if (getNumber(v, "fontSize", f))
            eb->setFontSize(f);
        if (getString(v, "text", s))
            eb->setText(s);
        return eb;
    }
    if (type == "Particle") {
        ParticleNode* p = getString(v, "file", s) ? ParticleNode::create(s) : ParticleNode::create();
        if (getNumber(v, "speed", f))
            p->setSpeed(f);
        return p;
    }
    if (type == "SubScene") {
        SubSceneNode* sub = SubSceneNode::create();
        if (!getString(v, "file", s))
            return sub;
        sub->setFile(s);
        if (depth >= kMaxNesting) {
            log("layout %s: sub-scenes nested too deep", file.c_str());
            return sub;
        }
        const auto inner = parseFile(s);
        if (!inner)
            return sub;
        if (Node* content = buildNode(*inner, s, depth + 1))
            sub->addChild(content);
        if (const Json* tl = member(*inner, "timeline"); tl && tl->IsObject()) {
            // Found later as the node's action whose tag equals the node's tag (set by the caller).
            Timeline* t = buildTimeline(*inner);
            sub->runAction(t);
        }
        return sub;
    }
    return nullptr;
}

Node* buildNode(const Json& v, const std::string& file, int depth) {
    if (!v.IsObject())
        return nullptr;
    std::string type = "Node";
    getString(v, "type", type);
    Node* node = makeTyped(type, v, file, depth);
    if (!node) {
        log("layout %s: unknown node type %s", file.c_str(), type.c_str());
        return nullptr;
    }
    std::string s;
    float a, b;
    int n;
    bool flag;
    Color3 c;
    if (getString(v, "name", s))
        node->setName(s);
    if (getInt(v, "tag", n)) {
        node->setTag(n);
        // A sub-scene's timeline carries the node's tag.
        if (auto* sub = dynamic_cast<SubSceneNode*>(node))
            if (Action* t = sub->getActionByTag(-1))
                t->setTag(n);
    }
    if (getPair(v, "anchor", a, b))
        node->setAnchorPoint(Vec2(a, b));
    if (getPair(v, "size", a, b) && a >= 0 && b >= 0) {
        if (auto* t = dynamic_cast<TextBase*>(node)) {
            bool fixed = false;
            if (getBool(v, "fixedSize", fixed) && fixed) {
                t->setContentSize(Size(a, b));
                t->ignoreContentAdaptWithSize(false);
            }
        } else {
            node->setContentSize(Size(a, b));
        }
    }
    if (getPair(v, "position", a, b))
        node->setPosition(Vec2(a, b));
    if (getPair(v, "scale", a, b)) {
        node->setScaleX(a);
        node->setScaleY(b);
    } else if (getNumber(v, "scale", a)) {
        node->setScale(a);
    }
    if (getNumber(v, "rotation", a))
        node->setRotation(a);
    if (getBool(v, "visible", flag))
        node->setVisible(flag);
    if (getInt(v, "opacity", n) && n >= 0 && n <= 255)
        node->setOpacity(static_cast<uint8_t>(n));
    if (getColor(v, "color", c))
        node->setColor(c);
    if (getInt(v, "zOrder", n))
        node->setLocalZOrder(n);
    if (auto* w = dynamic_cast<Widget*>(node)) {
        if (getBool(v, "enabled", flag))
            w->setEnabled(flag);
        if (getBool(v, "bright", flag))
            w->setBright(flag);
        if (getBool(v, "touchable", flag))
            w->setTouchEnabled(flag);
        if (getBool(v, "swallow", flag))
            w->setSwallowTouches(flag);
    }
    if (auto* sv = dynamic_cast<ScrollView*>(node))
        if (getPair(v, "innerSize", a, b))
            sv->setInnerContainerSize(Size(a, b));

    if (const Json* kids = member(v, "children"); kids && kids->IsArray()) {
        for (const auto& k : kids->GetArray()) {
            Node* child = buildNode(k, file, depth);
            if (child)
                node->addChild(child, child->getLocalZOrder(), child->getTag());
        }
    }
    if (auto* lv = dynamic_cast<ListView*>(node))
        lv->refreshView();
    return node;
}

}  // namespace

Node* LayoutLoader::createNode(const std::string& file) {
    const auto doc = parseFile(file);
    if (!doc)
        return nullptr;
    Node* root = buildNode(*doc, file, 0);
    if (!root)
        log("layout %s has no valid root node", file.c_str());
    return root;
}

Timeline* LayoutLoader::createTimeline(const std::string& file) {
    const auto doc = parseFile(file);
    if (!doc)
        return nullptr;
    return buildTimeline(*doc);
}

Node* LayoutLoader::seekByName(Node* root, const std::string& name) {
    if (!root)
        return nullptr;
    Node* found = root->findByName(name);
    if (!found)
        log("widget %s not found", name.c_str());
    return found;
}

Node* LayoutLoader::findByPath(Node* root, const std::string& path) {
    Node* cur = root;
    size_t pos = 0;
    while (cur && pos <= path.size()) {
        size_t slash = path.find('/', pos);
        std::string step = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        if (!step.empty()) {
            Node* next = cur->getChildByName(step);
            if (!next)
                next = cur->findByName(step);
            if (!next) {
                log("widget %s not found (path %s)", step.c_str(), path.c_str());
                return nullptr;
            }
            cur = next;
        }
        if (slash == std::string::npos)
            break;
        pos = slash + 1;
    }
    return cur;
}

std::vector<std::string> LayoutLoader::missingNames(const std::string& file,
                                                    const std::vector<std::string>& names) {
    Node* root = createNode(file);
    if (!root)
        return names;
    root->retain();
    std::vector<std::string> missing;
    for (const auto& n : names) {
        Node* found = n.find('/') != std::string::npos ? findByPath(root, n) : root->findByName(n);
        if (!found && root->getName() != n)
            missing.push_back(n);
    }
    root->release();
    return missing;
}

}  // namespace engine
