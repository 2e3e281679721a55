/*
 * Turns JSON layout files into node trees and timelines. A file is first compiled into plain
 * descriptions (compileNode, compileTimeline), which are cached, and buildNode then makes fresh
 * nodes from them on each call. parseFile is the way in to the caches: it answers from the current
 * frame's check where it can and otherwise asks checkFile, which compares the file on disk with
 * the cached copy. Sub-scenes call parseFile again while a build is running. The caches have no
 * lock, so loading must stay on one thread.
 */
#include "engine/ui/LayoutLoader.h"

#include <sys/stat.h>

#include <rapidjson/document.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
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
// Only sub-scenes add to the depth, not ordinary children. Without the limit, a layout naming
// itself as a sub-scene would recurse until the stack ran out.
constexpr int kMaxNesting = 16;

// The node types a layout can name.
enum class Kind : uint8_t {
    Node,
    Layer,
    Panel,
    ScrollView,
    ListView,
    Button,
    Text,
    TextField,
    BitmapText,
    Label,
    ImageView,
    Sprite,
    NineSliceSprite,
    CheckBox,
    Slider,
    LoadingBar,
    RichText,
    EditBox,
    Particle,
    SubScene,
    Unknown,
};

// One node of a layout file, its members decoded and checked once: screens are built from the same few
// layouts again and again (a table rebuilds its seats on every room entry), and looking members up by
// name on every build cost more than making the nodes.
struct NodeDesc {
    Kind kind = Kind::Node;
    std::string unknownType;  // for the message, when the type is unknown

    // An empty optional means the member was absent or had the wrong form. The builder then skips
    // the setter and the node keeps its own default.
    std::optional<std::string> name;
    std::optional<int> tag;
    std::optional<Vec2> anchor;
    std::optional<Size> size;  // never negative
    // For text kinds the size is applied only when this is set; other kinds ignore it.
    bool fixedSize = false;
    std::optional<Vec2> position;
    std::optional<Vec2> scaleXY;
    std::optional<float> scale;  // only when there is no pair
    std::optional<float> rotation;
    std::optional<bool> visible;
    std::optional<uint8_t> opacity;
    std::optional<Color3> color;
    std::optional<int> zOrder;
    std::optional<bool> enabled, bright, touchable, swallow;
    std::optional<Size> innerSize;

    // Read only for the types that use them.
    std::optional<Color3> backgroundColor;
    std::optional<uint8_t> backgroundOpacity;
    std::optional<std::string> backgroundImage;
    std::optional<bool> clipping;
    std::optional<ScrollView::Direction> scrollDirection;
    std::optional<bool> bounce;
    std::optional<float> itemsMargin;
    // Plain strings, as loadTextures is called with all three anyway; a missing one is passed as
    // empty.
    std::string normal, pressed, disabled;
    std::optional<std::string> title;
    std::optional<Color3> titleColor;
    std::optional<float> titleFontSize;
    std::optional<std::string> titleFontName;
    std::optional<bool> pressedAction;
    std::optional<float> zoomScale;
    std::optional<std::string> fnt, fontName;
    std::optional<float> fontSize;
    std::optional<Color3> textColor;
    std::optional<std::string> text;
    std::optional<bool> scale9;
    std::optional<std::string> picture, frame;
    std::optional<std::string> background;
    std::string cross;
    std::optional<bool> selected;
    std::optional<std::string> bar, ball;
    std::optional<int> sliderPercent;
    std::optional<float> barPercent;
    bool barRight = false;
    std::optional<std::string> placeholder;
    std::optional<int> maxLength;
    std::optional<std::string> file;
    std::optional<float> speed;

    std::vector<NodeDesc> children;
};

struct AnimationDesc {
    std::string name;
    int start, end;
};

struct TimelineDesc {
    // Tells a file without a timeline from one whose timeline has duration 0. Only sub-scenes look
    // at it.
    bool present = false;  // the file has a timeline object
    int duration = 0;
    std::optional<float> speed;
    std::vector<AnimationDesc> animations;
};

// Handed out as a shared pointer to const, because many builds read the same one and a build may
// still be using it when the cache lets it go.
struct CompiledLayout {
    NodeDesc root;
    TimelineDesc timeline;
};

// v must be a JSON object. The result points into the parsed document, so the get functions copy
// what they need from it.
const Json* member(const Json& v, const char* name) {
    auto it = v.FindMember(name);
    return it == v.MemberEnd() ? nullptr : &it->value;
}

std::optional<std::string> getString(const Json& v, const char* name) {
    const Json* m = member(v, name);
    if (!m || !m->IsString())
        return std::nullopt;
    // The length is passed so that a string with a zero character inside is kept whole.
    return std::string(m->GetString(), m->GetStringLength());
}

std::optional<float> getNumber(const Json& v, const char* name) {
    const Json* m = member(v, name);
    if (!m || !m->IsNumber())
        return std::nullopt;
    float f = m->GetFloat();
    // A JSON number too large for float can turn infinite in the conversion; it is treated as
    // absent so it never reaches a node.
    if (!std::isfinite(f))
        return std::nullopt;
    return f;
}

std::optional<int> getInt(const Json& v, const char* name) {
    const Json* m = member(v, name);
    // Numbers written with a fraction, such as 5.0, are not ints to rapidjson and count as absent,
    // as do values outside the int range.
    if (!m || !m->IsInt())
        return std::nullopt;
    return m->GetInt();
}

std::optional<bool> getBool(const Json& v, const char* name) {
    const Json* m = member(v, name);
    if (!m || !m->IsBool())
        return std::nullopt;
    return m->GetBool();
}

std::optional<Vec2> getPair(const Json& v, const char* name) {
    const Json* m = member(v, name);
    // Exactly two numbers are needed; [1] or [1, 2, 3] gives nothing.
    if (!m || !m->IsArray() || m->Size() != 2 || !(*m)[0].IsNumber() || !(*m)[1].IsNumber())
        return std::nullopt;
    float x = (*m)[0].GetFloat(), y = (*m)[1].GetFloat();
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    return Vec2(x, y);
}

std::optional<Size> getSize(const Json& v, const char* name) {
    const auto p = getPair(v, name);
    if (!p)
        return std::nullopt;
    return Size(p->x, p->y);
}

std::optional<Color3> getColor(const Json& v, const char* name) {
    const Json* m = member(v, name);
    if (!m || !m->IsArray() || m->Size() != 3)
        return std::nullopt;
    uint8_t c[3];
    for (unsigned i = 0; i < 3; ++i) {
        // One bad channel rejects the whole colour: [255, 128, 300] gives nothing, not a clamped
        // value.
        if (!(*m)[i].IsInt() || (*m)[i].GetInt() < 0 || (*m)[i].GetInt() > 255)
            return std::nullopt;
        c[i] = static_cast<uint8_t>((*m)[i].GetInt());
    }
    return Color3(c[0], c[1], c[2]);
}

Kind kindOf(const std::string& type) {
    static const std::pair<const char*, Kind> kinds[] = {
        {"Node", Kind::Node},
        {"Layer", Kind::Layer},
        {"Panel", Kind::Panel},
        {"ScrollView", Kind::ScrollView},
        {"ListView", Kind::ListView},
        {"Button", Kind::Button},
        {"Text", Kind::Text},
        {"TextField", Kind::TextField},
        {"BitmapText", Kind::BitmapText},
        {"Label", Kind::Label},
        {"ImageView", Kind::ImageView},
        {"Sprite", Kind::Sprite},
        {"NineSliceSprite", Kind::NineSliceSprite},
        {"CheckBox", Kind::CheckBox},
        {"Slider", Kind::Slider},
        {"LoadingBar", Kind::LoadingBar},
        {"RichText", Kind::RichText},
        {"EditBox", Kind::EditBox},
        {"Particle", Kind::Particle},
        {"SubScene", Kind::SubScene},
    };
    // The match is exact and case-sensitive, so "button" ends up as Unknown.
    for (const auto& [name, kind] : kinds)
        if (type == name)
            return kind;
    return Kind::Unknown;
}

// buildNode casts these kinds to TextBase without a check, so the list must match what makeTyped
// creates.
bool isText(Kind k) {
    return k == Kind::Text || k == Kind::TextField || k == Kind::BitmapText || k == Kind::Label;
}
// All kinds but these two are cast to Widget without a check; a new kind that is not a widget has
// to be excluded here.
bool isWidget(Kind k) {
    return k != Kind::Node && k != Kind::Layer;
}
bool isScrollView(Kind k) {
    return k == Kind::ScrollView || k == Kind::ListView;
}

// The members of the node's own type.
void compileTyped(const Json& v, NodeDesc& d) {
    switch (d.kind) {
        case Kind::Panel:
            d.backgroundColor = getColor(v, "backgroundColor");
            // A value outside 0 to 255 is ignored, not clamped: 300 leaves the panel's default
            // opacity.
            if (const auto n = getInt(v, "backgroundOpacity"); n && *n >= 0 && *n <= 255)
                d.backgroundOpacity = static_cast<uint8_t>(*n);
            d.backgroundImage = getString(v, "backgroundImage");
            d.clipping = getBool(v, "clipping");
            break;
        case Kind::ScrollView:
        case Kind::ListView:
            // A direction string other than "horizontal" or "both" means vertical, while a missing
            // one leaves the view's default.
            if (const auto s = getString(v, "direction"))
                d.scrollDirection = *s == "horizontal" ? ScrollView::Direction::HORIZONTAL
                                    : *s == "both"     ? ScrollView::Direction::BOTH
                                                       : ScrollView::Direction::VERTICAL;
            d.bounce = getBool(v, "bounce");
            if (d.kind == Kind::ListView)
                d.itemsMargin = getNumber(v, "itemsMargin");
            break;
        case Kind::Button:
            d.normal = getString(v, "normal").value_or(std::string());
            d.pressed = getString(v, "pressed").value_or(std::string());
            d.disabled = getString(v, "disabled").value_or(std::string());
            d.title = getString(v, "title");
            d.titleColor = getColor(v, "titleColor");
            d.titleFontSize = getNumber(v, "titleFontSize");
            d.titleFontName = getString(v, "titleFontName");
            d.pressedAction = getBool(v, "pressedAction");
            d.zoomScale = getNumber(v, "zoomScale");
            break;
        case Kind::Text:
        case Kind::TextField:
        case Kind::BitmapText:
        case Kind::Label:
            if (d.kind == Kind::BitmapText)
                d.fnt = getString(v, "fnt");
            d.fontName = getString(v, "fontName");
            d.fontSize = getNumber(v, "fontSize");
            d.textColor = getColor(v, "textColor");
            d.text = getString(v, "text");
            break;
        case Kind::ImageView:
            d.scale9 = getBool(v, "scale9");
            d.picture = getString(v, "picture");
            break;
        case Kind::Sprite:
            d.picture = getString(v, "picture");
            d.frame = getString(v, "frame");
            break;
        case Kind::NineSliceSprite:
            d.picture = getString(v, "picture");
            break;
        case Kind::CheckBox:
            d.background = getString(v, "background");
            d.cross = getString(v, "cross").value_or(std::string());
            d.selected = getBool(v, "selected");
            break;
        case Kind::Slider:
            d.bar = getString(v, "bar");
            d.ball = getString(v, "ball");
            // Whole numbers only, so 50.5 is ignored here, whereas a loading bar's percent accepts
            // it.
            d.sliderPercent = getInt(v, "percent");
            break;
        case Kind::LoadingBar:
            d.picture = getString(v, "picture");
            d.barPercent = getNumber(v, "percent");
            // Only "right" has an effect; with anything else the bar keeps its default direction.
            d.barRight = getString(v, "direction").value_or(std::string()) == "right";
            break;
        case Kind::EditBox:
            d.background = getString(v, "background");
            d.placeholder = getString(v, "placeholder");
            d.maxLength = getInt(v, "maxLength");
            d.fontSize = getNumber(v, "fontSize");
            d.text = getString(v, "text");
            break;
        case Kind::Particle:
            d.file = getString(v, "file");
            d.speed = getNumber(v, "speed");
            break;
        case Kind::SubScene:
            d.file = getString(v, "file");
            break;
        case Kind::Node:
        case Kind::Layer:
        case Kind::RichText:
        case Kind::Unknown:
            break;
    }
}

// v is an object. Children that are not objects are dropped, as building them gives nothing.
void compileNode(const Json& v, NodeDesc& d) {
    // A missing type, or one that is not a string, makes a plain Node.
    const std::string type = getString(v, "type").value_or("Node");
    d.kind = kindOf(type);
    // Nothing else is read for an unknown type, its children included, so that whole branch is
    // absent from the build.
    if (d.kind == Kind::Unknown) {
        d.unknownType = type;
        return;
    }
    compileTyped(v, d);
    d.name = getString(v, "name");
    d.tag = getInt(v, "tag");
    d.anchor = getPair(v, "anchor");
    // A size with a negative side is dropped as a whole, so [100, -1] does not set the width
    // either.
    if (const auto s = getSize(v, "size"); s && s->width >= 0 && s->height >= 0)
        d.size = s;
    d.fixedSize = getBool(v, "fixedSize").value_or(false);
    d.position = getPair(v, "position");
    // The same member takes two forms: [2, 3] fills scaleXY, while a single 2 fills scale.
    d.scaleXY = getPair(v, "scale");
    if (!d.scaleXY)
        d.scale = getNumber(v, "scale");
    d.rotation = getNumber(v, "rotation");
    d.visible = getBool(v, "visible");
    if (const auto n = getInt(v, "opacity"); n && *n >= 0 && *n <= 255)
        d.opacity = static_cast<uint8_t>(*n);
    d.color = getColor(v, "color");
    d.zOrder = getInt(v, "zOrder");
    d.enabled = getBool(v, "enabled");
    d.bright = getBool(v, "bright");
    d.touchable = getBool(v, "touchable");
    d.swallow = getBool(v, "swallow");
    d.innerSize = getSize(v, "innerSize");
    if (const Json* kids = member(v, "children"); kids && kids->IsArray()) {
        for (const auto& k : kids->GetArray()) {
            if (!k.IsObject())
                continue;
            // The child is compiled in place. The reference to it stays valid because the
            // recursion only grows the child's own list, not this one.
            d.children.emplace_back();
            compileNode(k, d.children.back());
        }
    }
}

void compileTimeline(const Json& root, TimelineDesc& d) {
    const Json* tl = member(root, "timeline");
    if (!tl || !tl->IsObject())
        return;
    d.present = true;
    // A missing or unusable duration becomes 0, but the timeline still counts as present.
    d.duration = getInt(*tl, "duration").value_or(0);
    d.speed = getNumber(*tl, "speed");
    const Json* anims = member(*tl, "animations");
    if (anims && anims->IsObject()) {
        for (auto it = anims->MemberBegin(); it != anims->MemberEnd(); ++it) {
            const Json& r = it->value;
            // Each animation is a name with a start and an end, such as "open": [0, 30]. Entries
            // of another form are skipped and the rest are kept.
            if (r.IsArray() && r.Size() == 2 && r[0].IsInt() && r[1].IsInt())
                d.animations.push_back(AnimationDesc{it->name.GetString(), r[0].GetInt(), r[1].GetInt()});
        }
    }
}

// Compiled files by full path, used again while the file holds the same text (reading a file costs far
// less than parsing it). A file whose identity, size and times are those it had when it was read is not
// read again: a screen is built often, and its layout file rarely changes (a rewrite in place of the same
// size within the clock's granularity would go unseen; files are replaced by renaming).
struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    // No real file has size -1, so an entry stored with a default stamp never matches and its file
    // is read again at the next check.
    off_t size = -1;
    long long mtime = 0, ctime = 0;
    bool operator==(const FileStamp& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime == o.mtime && ctime == o.ctime;
    }
};
bool stampOf(const std::string& path, FileStamp& out) {
    struct stat st;
    // Anything but a regular file, such as a directory, counts as having no stamp.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    out.dev = st.st_dev;
    out.ino = st.st_ino;
    out.size = st.st_size;
    // Seconds and nanoseconds are joined into one number: 5 s and 7 ns give 5000000007.
    out.mtime = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    out.ctime = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    return true;
}
struct CachedLayout {
    // Kept to compare with a fresh read, so a file whose times changed but whose text did not is
    // not parsed again.
    std::string text;
    FileStamp stamp;
    std::shared_ptr<const CompiledLayout> layout;
};
constexpr size_t kMaxCachedLayouts = 256;

std::map<std::string, CachedLayout>& layoutCache() {
    // Never deleted, so the cache is still usable while static objects are being destroyed at
    // exit.
    static auto* cache = new std::map<std::string, CachedLayout>();
    return *cache;
}

// Where each layout name was found, kept while the search paths stay the same: resolving tries every
// search path in turn (a stat each), and a screen build asks for the same few files again and again.
// A file that has gone is looked for again; one added to an earlier search path shows once the search
// paths change.
// The file itself is checked once a frame, and again at once after a write or removal through the file
// system: one screen build asks for the same files many times within a frame.
struct Resolved {
    // The search revision the path was found under; once the file system reports another, the path
    // is searched for anew.
    unsigned revision = 0;
    std::string path;
    std::shared_ptr<const CompiledLayout> layout;  // what the last check found
    unsigned long long checkedFrame = 0;
    // The file system's change count at the last check. A different count makes the check run
    // again within the same frame.
    unsigned checkedChanges = 0;
};
std::unordered_map<std::string, Resolved>& resolvedLayouts() {
    static auto* resolved = new std::unordered_map<std::string, Resolved>();
    return *resolved;
}

std::shared_ptr<const CompiledLayout> checkFile(const std::string& file);

std::shared_ptr<const CompiledLayout> parseFile(const std::string& file) {
    FileSystem* files = FileSystem::getInstance();
    const unsigned long long frame = Director::getInstance()->getFrameCount();
    auto& resolved = resolvedLayouts();
    auto known = resolved.find(file);
    // With a layout in hand and frame, search paths and change count all unmoved, the answer comes
    // without touching the disk.
    if (known != resolved.end() && known->second.layout &&
        known->second.revision == files->searchRevision() && known->second.checkedFrame == frame &&
        known->second.checkedChanges == files->changeRevision())
        return known->second.layout;
    auto layout = checkFile(file);
    // Looked up again because checkFile may have added the entry or cleared the table, which would
    // leave the earlier iterator invalid.
    known = resolved.find(file);
    // A failed check records nothing, so the next call tries the file again, even in the same
    // frame.
    if (layout && known != resolved.end()) {
        known->second.layout = layout;
        known->second.checkedFrame = frame;
        known->second.checkedChanges = files->changeRevision();
    }
    return layout;
}

// The compiled layout of the file as it is now on disk.
std::shared_ptr<const CompiledLayout> checkFile(const std::string& file) {
    FileSystem* files = FileSystem::getInstance();
    auto& resolved = resolvedLayouts();
    const unsigned revision = files->searchRevision();
    auto known = resolved.find(file);
    FileStamp stamp;
    bool stamped = false;
    std::string path;
    // The remembered path is used only if the search paths are unchanged and the file is still
    // there; otherwise path stays empty and the search below runs.
    if (known != resolved.end() && known->second.revision == revision) {
        stamped = stampOf(known->second.path, stamp);
        if (stamped)
            path = known->second.path;
    }
    if (path.empty()) {
        path = files->fullPathForFilename(file);
        if (path.empty()) {
            log("layout %s not found", file.c_str());
            return nullptr;
        }
        stamped = stampOf(path, stamp);
        // The table is emptied whole once it holds 256 names, which bounds its size. known is not
        // used after this point, as the clearing or the insertion may invalidate it.
        if (resolved.size() >= kMaxCachedLayouts)
            resolved.clear();
        // The null layout keeps parseFile from taking the zero counters for a real check until it
        // has filled them in.
        resolved[file] = Resolved{revision, path, nullptr, 0, 0};
    }
    auto& cache = layoutCache();
    auto it = cache.find(path);
    if (stamped && it != cache.end() && it->second.stamp == stamp)
        return it->second.layout;
    // Read after the stamp was taken, and the order matters: if the file changes in between, the
    // older stamp is stored, fails to match next time, and the file is read again. With the order
    // reversed, old text could be kept under the new stamp.
    std::string text = FileSystem::getInstance()->getStringFromFile(path);
    if (it != cache.end() && it->second.text == text) {
        // Takes over the new stamp so that the next check can stop at the comparison above.
        it->second.stamp = stamped ? stamp : FileStamp{};
        return it->second.layout;
    }
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    // compileNode needs an object at the top. A malformed file gives null even if an earlier good
    // version is still cached.
    if (doc.HasParseError() || !doc.IsObject()) {
        log("layout %s is malformed", file.c_str());
        return nullptr;
    }
    auto layout = std::make_shared<CompiledLayout>();
    // The top object serves twice: as the root node and as the holder of the "timeline" member.
    compileNode(doc, layout->root);
    compileTimeline(doc, layout->timeline);
    // Replacing a known path adds no entry, so only a new path can trigger the clearing. Layouts
    // in use survive it through their shared pointers.
    if (it == cache.end() && cache.size() >= kMaxCachedLayouts)
        cache.clear();
    // The text can be moved away because the compiled layout holds its own copies of the strings.
    cache[path] = CachedLayout{std::move(text), stamped ? stamp : FileStamp{}, layout};
    return layout;
}

// Also called for files without a timeline, where it gives one with duration 0 and no animations.
Timeline* buildTimeline(const TimelineDesc& d) {
    Timeline* t = Timeline::create(d.duration);
    if (d.speed)
        t->setTimeSpeed(*d.speed);
    for (const auto& a : d.animations) t->addAnimationInfo(a.name, a.start, a.end);
    return t;
}

Node* buildNode(const NodeDesc& d, const std::string& file, int depth);

// Creates the node of a type with its type-specific fields; null for an unknown type.
Node* makeTyped(const NodeDesc& d, const std::string& file, int depth) {
    switch (d.kind) {
        case Kind::Node:
            return Node::create();
        case Kind::Layer:
            return Layer::create();
        case Kind::Panel: {
            Panel* p = Panel::create();
            if (d.backgroundColor)
                p->setBackGroundColor(*d.backgroundColor);
            if (d.backgroundOpacity)
                p->setBackGroundColorOpacity(*d.backgroundOpacity);
            if (d.backgroundImage)
                p->setBackGroundImage(*d.backgroundImage);
            if (d.clipping)
                p->setClippingEnabled(*d.clipping);
            return p;
        }
        case Kind::ScrollView:
        case Kind::ListView: {
            // For a list view, lv and sv are the same object; lv stays null for a plain scroll
            // view, which guards the setter only lists have.
            ListView* lv = d.kind == Kind::ListView ? ListView::create() : nullptr;
            ScrollView* sv = lv ? lv : ScrollView::create();
            if (d.scrollDirection)
                sv->setDirection(*d.scrollDirection);
            if (d.bounce)
                sv->setBounceEnabled(*d.bounce);
            if (lv && d.itemsMargin)
                lv->setItemsMargin(*d.itemsMargin);
            return sv;
        }
        case Kind::Button: {
            Button* btn = Button::create();
            btn->loadTextures(d.normal, d.pressed, d.disabled);
            if (d.title)
                btn->setTitleText(*d.title);
            if (d.titleColor)
                btn->setTitleColor(*d.titleColor);
            if (d.titleFontSize)
                btn->setTitleFontSize(*d.titleFontSize);
            if (d.titleFontName)
                btn->setTitleFontName(*d.titleFontName);
            if (d.pressedAction)
                btn->setPressedActionEnabled(*d.pressedAction);
            if (d.zoomScale)
                btn->setZoomScale(*d.zoomScale);
            return btn;
        }
        case Kind::Text:
        case Kind::TextField:
        case Kind::BitmapText:
        case Kind::Label: {
            BitmapText* bt = d.kind == Kind::BitmapText ? BitmapText::create() : nullptr;
            // Text and TextField both become a Text; only the other two kinds have a class of
            // their own here.
            TextBase* t = bt                      ? static_cast<TextBase*>(bt)
                          : d.kind == Kind::Label ? static_cast<TextBase*>(Label::create())
                                                  : static_cast<TextBase*>(Text::create());
            if (bt && d.fnt)
                bt->setFntFile(*d.fnt);
            if (d.fontName)
                t->setFontName(*d.fontName);
            if (d.fontSize)
                t->setFontSize(*d.fontSize);
            if (d.textColor)
                t->setTextColor(*d.textColor);
            if (d.text)
                t->setString(*d.text);
            return t;
        }
        case Kind::ImageView: {
            ImageView* iv = ImageView::create();
            if (d.scale9)
                iv->setScale9Enabled(*d.scale9);
            if (d.picture)
                iv->loadTexture(*d.picture);
            return iv;
        }
        case Kind::Sprite: {
            Sprite* sp = Sprite::create();
            // When both members are given, the sprite frame is applied after the picture.
            if (d.picture)
                sp->setTexture(*d.picture);
            if (d.frame)
                sp->setSpriteFrame(*d.frame);
            return sp;
        }
        case Kind::NineSliceSprite: {
            NineSliceSprite* ns = d.picture ? NineSliceSprite::create(*d.picture) : nullptr;
            // If the picture cannot be used, an empty sprite takes its place, so the node's
            // position and children are not lost.
            return ns ? ns : NineSliceSprite::create();
        }
        case Kind::CheckBox: {
            CheckBox* cb = CheckBox::create();
            cb->loadTextures(d.background ? *d.background : std::string(), d.cross);
            if (d.selected)
                cb->setSelected(*d.selected);
            return cb;
        }
        case Kind::Slider: {
            Slider* sl = Slider::create();
            if (d.bar)
                sl->loadBarTexture(*d.bar);
            if (d.ball)
                sl->loadSlidBallTextures(*d.ball);
            if (d.sliderPercent)
                sl->setPercent(*d.sliderPercent);
            return sl;
        }
        case Kind::LoadingBar: {
            LoadingBar* lb = LoadingBar::create();
            if (d.picture)
                lb->loadTexture(*d.picture);
            if (d.barPercent)
                lb->setPercent(*d.barPercent);
            if (d.barRight)
                lb->setDirection(LoadingBar::Direction::RIGHT);
            return lb;
        }
        case Kind::RichText:
            return RichText::create();
        case Kind::EditBox: {
            EditBox* eb = EditBox::create();
            if (d.background)
                eb->setBackgroundName(*d.background);
            if (d.placeholder)
                eb->setPlaceHolder(*d.placeholder);
            if (d.maxLength)
                eb->setMaxLength(*d.maxLength);
            if (d.fontSize)
                eb->setFontSize(*d.fontSize);
            if (d.text)
                eb->setText(*d.text);
            return eb;
        }
        case Kind::Particle: {
            ParticleNode* p = d.file ? ParticleNode::create(*d.file) : ParticleNode::create();
            if (d.speed)
                p->setSpeed(*d.speed);
            return p;
        }
        case Kind::SubScene: {
            SubSceneNode* sub = SubSceneNode::create();
            // A sub-scene without a file is still returned, and the caller gives it its name,
            // position and children as usual.
            if (!d.file)
                return sub;
            sub->setFile(*d.file);
            // A layout that holds itself once is built at depths 0 to 16, 17 times in all; the
            // sub-scene in the last one stays empty.
            if (depth >= kMaxNesting) {
                log("layout %s: sub-scenes nested too deep", file.c_str());
                return sub;
            }
            // Looked up on every build, so a changed file shows in the screens that hold it.
            const auto inner = parseFile(*d.file);
            if (!inner)
                return sub;
            // The inner file's name is passed down so that messages name the file at fault. If its
            // root has an unknown type, the sub-scene stays without content.
            if (Node* content = buildNode(inner->root, *d.file, depth + 1))
                sub->addChild(content);
            if (inner->timeline.present) {
                // Found later as the node's action whose tag equals the node's tag (set by the caller).
                sub->runAction(buildTimeline(inner->timeline));
            }
            return sub;
        }
        case Kind::Unknown:
            break;
    }
    return nullptr;
}

// Applies the members common to all kinds after makeTyped has set the type's own, then builds the
// children. depth counts sub-scene files, not levels of the tree.
Node* buildNode(const NodeDesc& d, const std::string& file, int depth) {
    Node* node = makeTyped(d, file, depth);
    if (!node) {
        log("layout %s: unknown node type %s", file.c_str(), d.unknownType.c_str());
        return nullptr;
    }
    if (d.name)
        node->setName(*d.name);
    if (d.tag) {
        node->setTag(*d.tag);
        // A sub-scene's timeline carries the node's tag.
        if (d.kind == Kind::SubScene)
            if (Action* t = node->getActionByTag(-1))
                t->setTag(*d.tag);
    }
    if (d.anchor)
        node->setAnchorPoint(*d.anchor);
    if (d.size) {
        // A text's size in the file is ignored unless fixedSize is set; with it, the text stops
        // fitting its size to its content.
        if (isText(d.kind)) {
            if (d.fixedSize) {
                auto* t = static_cast<TextBase*>(node);
                t->setContentSize(*d.size);
                t->ignoreContentAdaptWithSize(false);
            }
        } else {
            node->setContentSize(*d.size);
        }
    }
    if (d.position)
        node->setPosition(*d.position);
    if (d.scaleXY) {
        node->setScaleX(d.scaleXY->x);
        node->setScaleY(d.scaleXY->y);
    } else if (d.scale) {
        node->setScale(*d.scale);
    }
    if (d.rotation)
        node->setRotation(*d.rotation);
    if (d.visible)
        node->setVisible(*d.visible);
    if (d.opacity)
        node->setOpacity(*d.opacity);
    if (d.color)
        node->setColor(*d.color);
    // Set on the node itself, as the parent reads it back when adding the child.
    if (d.zOrder)
        node->setLocalZOrder(*d.zOrder);
    // Node and Layer are not widgets, so these four members have no effect on them even if the
    // file gives them.
    if (isWidget(d.kind)) {
        auto* w = static_cast<Widget*>(node);
        if (d.enabled)
            w->setEnabled(*d.enabled);
        if (d.bright)
            w->setBright(*d.bright);
        if (d.touchable)
            w->setTouchEnabled(*d.touchable);
        if (d.swallow)
            w->setSwallowTouches(*d.swallow);
    }
    // innerSize is compiled for any type but means something only for scroll and list views.
    if (isScrollView(d.kind) && d.innerSize)
        static_cast<ScrollView*>(node)->setInnerContainerSize(*d.innerSize);

    // The count includes children already there: a sub-scene holding its content and given three
    // more reserves 1 + 3 = 4.
    if (!d.children.empty())
        node->reserveChildren(node->getChildren().size() + d.children.size());
    for (const NodeDesc& k : d.children) {
        // A child of unknown type is logged and left out while its siblings are still built. The
        // depth is passed on unchanged.
        Node* child = buildNode(k, file, depth);
        // The child's own z order and tag are passed on, so adding it keeps the values the file
        // gave.
        if (child)
            node->addChild(child, child->getLocalZOrder(), child->getTag());
    }
    // Done last, once the list holds all its items.
    if (d.kind == Kind::ListView)
        static_cast<ListView*>(node)->refreshView();
    return node;
}

}  // namespace

Node* LayoutLoader::createNode(const std::string& file) {
    // This shared pointer must be held for the whole build: a nested sub-scene calls parseFile,
    // which may clear both caches while the descriptions are still being read.
    const auto layout = parseFile(file);
    if (!layout)
        return nullptr;
    Node* root = buildNode(layout->root, file, 0);
    if (!root)
        log("layout %s has no valid root node", file.c_str());
    return root;
}

Timeline* LayoutLoader::createTimeline(const std::string& file) {
    const auto layout = parseFile(file);
    if (!layout)
        return nullptr;
    // A file without a timeline object still gives a timeline, an empty one; null means that the
    // file could not be loaded.
    return buildTimeline(layout->timeline);
}

// Returns null both for a null root and for a name that is not found, but logs only the second.
Node* LayoutLoader::seekByName(Node* root, const std::string& name) {
    if (!root)
        return nullptr;
    Node* found = root->findByName(name);
    if (!found)
        log("widget %s not found", name.c_str());
    return found;
}

// Walks the path one step at a time, each step starting from the node found by the one before. A
// null root gives null and an empty path gives the root.
Node* LayoutLoader::findByPath(Node* root, const std::string& path) {
    Node* cur = root;
    size_t pos = 0;
    while (cur && pos <= path.size()) {
        size_t slash = path.find('/', pos);
        std::string step = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        // Empty steps are skipped, so "a//b" works like "a/b": the steps are "a", "" and "b". A
        // slash at either end is harmless too.
        if (!step.empty()) {
            // A direct child wins over a deeper node of the same name. The wider search below lets
            // a path leave out levels in between.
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
    // When the layout cannot be built, all the names count as missing.
    if (!root)
        return names;
    // Holds the tree during the checks; the release at the end gives this reference back.
    root->retain();
    std::vector<std::string> missing;
    for (const auto& n : names) {
        // A name with a slash is followed as a path, which logs a failing step; a plain name is
        // searched for without a message.
        Node* found = n.find('/') != std::string::npos ? findByPath(root, n) : root->findByName(n);
        // The root's own name counts as present even when the search did not return it.
        if (!found && root->getName() != n)
            missing.push_back(n);
    }
    root->release();
    return missing;
}

}  // namespace engine
