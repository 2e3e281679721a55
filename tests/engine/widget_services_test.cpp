// Offline services: settings, files, manifest, textures and decoding, sprite frames, render texture,
// audio, web view and URL opener records.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "support/EngineTest.h"

namespace {

using namespace engine;
using pelorin::test::EngineTest;

// The services are reached through getInstance(), so a test does not build fresh ones. It puts a
// service into a known state through the service itself: reset() makes the settings read their
// file again, reload() the manifest, and setResourceRoot() moves the file lookup. What happened is
// read back from records such as log(), audioCalls() and webViewUrls() rather than from a screen
// or a speaker.
class ServicesTest : public EngineTest {};

TEST_F(ServicesTest, SettingsAreTypedAndSurviveAReload) {
    Settings* s = Settings::getInstance();
    EXPECT_EQ(s->getStringForKey("jsonhost", "http://default"), "http://default");
    EXPECT_EQ(s->getIntegerForKey("accountId", 7), 7);
    // The value holds a quote and a newline, so it only comes back whole if the file format
    // escapes both.
    s->setStringForKey("usertoken", "t\"o\nk");
    s->setIntegerForKey("accountId", -123456);
    s->setBoolForKey("isagree", true);
    s->setFloatForKey("bg_radio", 0.35f);
    // Float values this large lie 128 apart, so the .125 survives the reload only if the number is
    // stored and parsed as a double.
    s->setDoubleForKey("PhoneTokenCacheExpire", 1767225600.125);
    s->reset();  // as a new run: read back from the file
    EXPECT_EQ(s->getStringForKey("usertoken"), "t\"o\nk");
    EXPECT_EQ(s->getIntegerForKey("accountId"), -123456);
    EXPECT_TRUE(s->getBoolForKey("isagree"));
    EXPECT_FLOAT_EQ(s->getFloatForKey("bg_radio"), 0.35f);
    EXPECT_DOUBLE_EQ(s->getDoubleForKey("PhoneTokenCacheExpire"), 1767225600.125);
    // A value of another type falls back to the default of the call.
    EXPECT_EQ(s->getIntegerForKey("usertoken", 5), 5);
    // The stored number is not zero, so a conversion to bool would give true; false shows that the
    // default was returned.
    EXPECT_FALSE(s->getBoolForKey("accountId", false));
    // Written whole: no temporary file left beside it.
    EXPECT_FALSE(FileSystem::getInstance()->isFileExist(s->filePath() + ".tmp"));
}

TEST_F(ServicesTest, DamagedSettingsFileIsSetAsideAndDefaultsUsed) {
    // In order: JSON cut off inside a string, a valid array where an object is expected, an object
    // whose value is a bare number, and a file of no bytes. Each must read as if no setting had
    // been stored.
    const std::string damaged[] = {"{\"accountId\": \"12", "[1,2]", "{\"accountId\": 12}", ""};
    for (const auto& content : damaged) {
        SCOPED_TRACE(content);
        Settings* s = Settings::getInstance();
        // Forgets what is in memory before the file is overwritten. The settings load on the next
        // access, so the getter below meets the damaged content.
        s->reset();
        // The copy set aside in the previous pass has to go, or the check for it would pass
        // without this pass having made one.
        std::remove((s->filePath() + ".damaged").c_str());
        { std::ofstream(s->filePath(), std::ios::binary) << content; }
        EXPECT_EQ(s->getIntegerForKey("accountId", 42), 42);
        if (!content.empty()) {
            EXPECT_TRUE(FileSystem::getInstance()->isFileExist(s->filePath() + ".damaged"));
            EXPECT_TRUE(log().contains("settings file damaged"));
        }
        // The store must stay usable after the damage: this write has to produce a file that a
        // reload reads again.
        s->setIntegerForKey("accountId", 9);
        s->reset();
        EXPECT_EQ(s->getIntegerForKey("accountId"), 9);
    }
}

TEST_F(ServicesTest, FilesResolveThroughSearchPathsInOrder) {
    FileSystem* fs = FileSystem::getInstance();
    const std::string root = writableDir() + "res/";
    fs->setResourceRoot(root);
    for (const char* dir : {"a", "b"}) {
        ::mkdir((root).c_str(), 0755);
        ::mkdir((root + dir).c_str(), 0755);
        // Each x.txt holds the name of its own directory, so the text read tells which search path
        // answered.
        std::ofstream(root + dir + "/x.txt") << dir;
    }
    fs->addSearchPath("a/");
    fs->addSearchPath("b");
    EXPECT_EQ(fs->getStringFromFile("x.txt"), "a");
    fs->setSearchPaths({"b/", "a/"});
    EXPECT_EQ(fs->fullPathForFilename("x.txt"), root + "b/x.txt");
    EXPECT_EQ(fs->fullPathForFilename("none.txt"), "");
    std::vector<unsigned char> bytes;
    EXPECT_FALSE(fs->getDataFromFile("none.txt", bytes));
    // x.txt was resolved to b/ just above. After the removal the lookup has to go on to a/, so a
    // remembered path must not outlive the file.
    EXPECT_TRUE(fs->removeFile(root + "b/x.txt"));
    EXPECT_EQ(fs->getStringFromFile("x.txt"), "a");
    EXPECT_EQ(fs->getWritablePath(), writableDir());
}

TEST_F(ServicesTest, DecodesRealPicturesAndRejectsGarbage) {
    struct Case {
        const char* file;
        bool ok;
        int w, h;
    };
    const Case cases[] = {{"samples/red_4x3.png", true, 4, 3},
                          {"samples/gradient_16x8.jpg", true, 16, 8},
                          {"samples/not_an_image.png", false, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Cleared for each picture, or the message of a failed one would count for the next.
        log().clear();
        Image img;
        EXPECT_EQ(img.initWithImageFile(c.file), c.ok);
        EXPECT_EQ(img.getWidth(), c.w);
        EXPECT_EQ(img.getHeight(), c.h);
        EXPECT_EQ(log().contains("unsupport img format!"), !c.ok);
    }
    Image png;
    ASSERT_TRUE(png.initWithImageFile("samples/red_4x3.png"));
    EXPECT_EQ(png.getData()[0], 255);  // first pixel red
    // Starts with the first four bytes of the PNG signature and then goes wrong, so a look at the
    // opening bytes alone must not be enough to accept it.
    const unsigned char junk[] = {0x89, 'P', 'N', 'G', 0, 1, 2};
    Image bad;
    EXPECT_FALSE(bad.initWithImageData(junk, sizeof junk));
    EXPECT_FALSE(bad.initWithImageData(nullptr, 0));
}

TEST_F(ServicesTest, TextureCacheKeysAndManifestGate) {
    TextureCache* tc = TextureCache::getInstance();
    Image a, b;
    ASSERT_TRUE(a.initWithImageFile("samples/red_4x3.png"));
    ASSERT_TRUE(b.initWithImageFile("samples/gradient_16x8.jpg"));
    Texture* t1 = tc->addImage(&a, "1001");
    ASSERT_NE(t1, nullptr);
    EXPECT_EQ(tc->getTextureForKey("1001"), t1);
    Texture* t2 = tc->addImage(&b, "1001");  // replaces the entry
    ASSERT_NE(t2, nullptr);
    // The width tells the two pictures apart: 16 is the gradient, 4 would be the red one still
    // sitting under the key.
    EXPECT_EQ(tc->getTextureForKey("1001")->getPixelsWide(), 16);
    EXPECT_EQ(tc->addImage(nullptr, "1002"), nullptr);
    // A sprite keeps its texture alive after the cache lets go of it.
    Sprite* fromTexture = Sprite::createWithTexture(t2);
    // The sprite exists before this removal, so it already holds the texture when the cache gives
    // up its entry.
    tc->removeTextureForKey("1001");
    EXPECT_EQ(tc->getTextureForKey("1001"), nullptr);
    EXPECT_EQ(fromTexture->getTexture()->getPixelsWide(), 16);
    EXPECT_EQ(fromTexture->getContentSize(), Size(16, 8));
    EXPECT_EQ(fromTexture->getPictureName(), "1001");

    // Listed without a file: the manifest size; not listed: nothing, and the log says so.
    Sprite* listed = Sprite::create("fixtures/btn_normal.png");
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->getContentSize(), Size(120, 48));
    EXPECT_EQ(Sprite::create("Game/not_listed.png"), nullptr);
    EXPECT_TRUE(log().contains("Game/not_listed.png is not in the manifest"));
    int called = 0;
    tc->addImageAsync("samples/red_4x3.png", [&](Texture* t) { called += t != nullptr; });
    // No frame is run in between: the callback of addImageAsync has already been called when it
    // returns.
    EXPECT_EQ(called, 1);
}

// Widgets showing one texture share its name: a change to one of them, or to the texture, or the cache
// letting go of it, leaves every other's name as it was.
TEST_F(ServicesTest, APictureNameStaysWithItsWidget) {
    const std::string name = "fixtures/btn_normal.png";
    Sprite* a = Sprite::create(name);
    Sprite* b = Sprite::create(name);
    ImageView* view = ImageView::create(name);
    Button* button = Button::create(name, "fixtures/btn_pressed.png", "Game/not_listed.png");
    ASSERT_TRUE(a && b && view && button);
    Widget* copy = b->clone();
    EXPECT_TRUE(a->setTexture("fixtures/btn_pressed.png"));
    Texture* shown = b->getTexture();
    ASSERT_EQ(shown->getName(), name);
    shown->setName("renamed");
    TextureCache::getInstance()->removeTextureForKey(name);

    EXPECT_EQ(a->getPictureName(), "fixtures/btn_pressed.png");
    for (Widget* w : {static_cast<Widget*>(b), static_cast<Widget*>(view), copy})
        EXPECT_EQ(w->getPictureName(), name);
    EXPECT_EQ(button->getNormalTextureName(), name);
    EXPECT_EQ(button->getPressedTextureName(), "fixtures/btn_pressed.png");
    EXPECT_EQ(button->getDisabledTextureName(), "Game/not_listed.png");  // kept though not listed
    // A widget takes the name when the texture is set, so one made after the renaming gets the new
    // name while the earlier ones keep theirs.
    EXPECT_EQ(Sprite::createWithTexture(shown)->getPictureName(), "renamed");
}

TEST_F(ServicesTest, SpriteFramesComeFromListedFrameLists) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    EXPECT_EQ(Sprite::createWithSpriteFrameName("fixtures/star_1.png"), nullptr);
    EXPECT_FALSE(cache->addSpriteFramesWithFile("unknown.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("fixtures/stars.plist"));
    EXPECT_EQ(cache->getSpriteFrameByName("fixtures/star_3.png"), nullptr);
    Sprite* s = Sprite::createWithSpriteFrameName("fixtures/star_2.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getPictureName(), "fixtures/star_2.png");
    EXPECT_EQ(s->getContentSize(), Size(20, 20));
    // Frame animations of the core switch frames through the sprite.
    scene()->addChild(s);
    s->runAction(
        FrameAnimate::create(FrameAnimation::create({"fixtures/star_1.png", "fixtures/star_2.png"}, 0.1f)));
    advance(0.05f);
    // Each frame lasts 0.1 s, so at 0.05 s the first is showing. The sprite was made with star_2,
    // so star_1 can only come from the animation.
    EXPECT_EQ(s->getSpriteFrameName(), "fixtures/star_1.png");
}

TEST_F(ServicesTest, ManifestFragmentsMergeIn) {
    const std::string root = writableDir() + "res/";
    ::mkdir(root.c_str(), 0755);
    ::mkdir((root + "manifest.d").c_str(), 0755);
    std::ofstream(root + "manifest.json") << R"({"pictures": {"a.png": [1, 2]}, "sounds": ["s.mp3"]})";
    // A fragment adds to the main manifest. The negative width drops bad.png alone; b.png in the
    // same fragment stays.
    std::ofstream(root + "manifest.d/10-more.json")
        << R"({"pictures": {"b.png": [3, 4], "bad.png": [-1, 2]}})";
    // Not valid JSON: the loader logs the name of the fragment, and the entries of the others
    // stay.
    std::ofstream(root + "manifest.d/20-broken.json") << "{";
    FileSystem::getInstance()->setResourceRoot(root);
    Manifest* m = Manifest::getInstance();
    m->reload();
    TextSize s;
    EXPECT_TRUE(m->pictureSize("a.png", s));
    EXPECT_TRUE(m->pictureSize("b.png", s));
    EXPECT_EQ(s.width, 3);
    EXPECT_FALSE(m->hasPicture("bad.png"));
    EXPECT_TRUE(m->hasSound("s.mp3"));
    EXPECT_TRUE(log().contains("20-broken.json"));
}

TEST_F(ServicesTest, RenderTextureSavesARealJpeg) {
    RenderTexture* rt = RenderTexture::create(64, 48);
    ASSERT_NE(rt, nullptr);
    rt->begin();
    rt->visit(Sprite::create("samples/red_4x3.png"));
    rt->end();
    EXPECT_EQ(rt->getDrawnPictures(), std::vector<std::string>{"samples/red_4x3.png"});
    std::string saved;
    EXPECT_TRUE(rt->saveToFile("1001.jpg", RenderTexture::Format::JPEG, true,
                               [&](RenderTexture*, const std::string& p) { saved = p; }));
    EXPECT_EQ(saved, writableDir() + "1001.jpg");
    Image back;
    ASSERT_TRUE(back.initWithImageFile(saved));
    EXPECT_EQ(back.getWidth(), 64);
    EXPECT_EQ(back.getHeight(), 48);
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST_F(ServicesTest, AudioWebViewAndUrlOpenerRecord) {
    Audio* a = Audio::getInstance();
    a->playBackgroundMusic("fixtures/bg.mp3", true);
    EXPECT_TRUE(a->isBackgroundMusicPlaying());
    a->pauseBackgroundMusic();
    EXPECT_FALSE(a->isBackgroundMusicPlaying());
    a->resumeBackgroundMusic();
    EXPECT_TRUE(a->isBackgroundMusicPlaying());
    // 0 stands for an effect that did not start, as for the missing file below, so a started one
    // needs another id.
    unsigned id = a->playEffect("fixtures/click.mp3", false, 0.5f);
    EXPECT_NE(id, 0u);
    a->setEffectVolume(id, 2.0f);
    EXPECT_EQ(a->getEffectVolume(id), 1.0f);
    EXPECT_EQ(a->playEffect("audio/missing.mp3"), 0u);
    a->stopBackgroundMusic();
    a->playBackgroundMusic("audio/missing.mp3", true);
    EXPECT_FALSE(a->isBackgroundMusicPlaying());
    std::vector<std::string> ops;
    for (const auto& c : audioCalls()) ops.push_back(c.op);
    // Calls for missing files are recorded too, though nothing plays: the second playEffect and
    // the last playMusic. The state queries leave no entry.
    EXPECT_EQ(ops, (std::vector<std::string>{"playMusic", "pauseMusic", "resumeMusic", "playEffect",
                                             "effectVolume", "playEffect", "stopMusic", "playMusic"}));
    EXPECT_TRUE(audioCalls()[0].loop);

    WebView* web = WebView::create();
    std::vector<std::string> events;
    web->setOnShouldStartLoading(
        [&](WebView*, const std::string& u) { return u.find("blocked") == std::string::npos; });
    web->setOnDidFinishLoading([&](WebView*, const std::string& u) { events.push_back("finish " + u); });
    web->setOnDidFailLoading([&](WebView*, const std::string& u) { events.push_back("fail " + u); });
    web->loadURL("http://127.0.0.1/blocked");
    EXPECT_FALSE(web->isLoading());
    web->loadURL("http://127.0.0.1/xieyi");
    // The test decides how the load ends: this call fires the finish callback, failLoading() the
    // fail callback, each with the current URL.
    web->finishLoading();
    web->loadURL("http://127.0.0.1/role");
    web->failLoading();
    // A load refused by the callback is still recorded here, but it gets neither a finish nor a
    // fail event.
    EXPECT_EQ(webViewUrls(), (std::vector<std::string>{"http://127.0.0.1/blocked", "http://127.0.0.1/xieyi",
                                                       "http://127.0.0.1/role"}));
    EXPECT_EQ(events,
              (std::vector<std::string>{"finish http://127.0.0.1/xieyi", "fail http://127.0.0.1/role"}));
    UrlOpener::getInstance()->openURL("http://127.0.0.1/pay");
    EXPECT_EQ(openedUrls(), std::vector<std::string>{"http://127.0.0.1/pay"});
}

}  // namespace
