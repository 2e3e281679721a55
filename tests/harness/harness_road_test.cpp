// One road through the whole harness: what every screen test leans on, working together.
#include <httplib.h>

#include <gtest/gtest.h>

#include <thread>

#include "host/HostClasses.h"
#include "host/JniHelper.h"
#include "host/StandInHost.h"
#include "host/TestJvm.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class HarnessRoad : public pelorin::test::EngineTest {};

TEST_F(HarnessRoad, LayoutTapTimelineHttpAndHostCall) {
    FileSystem::getInstance()->addSearchPath(kFixturePath);
    Node* root = loadLayout("engine_demo.csb");
    ASSERT_NE(root, nullptr);

    // A tap reaches the button through the real dispatch.
    auto* button = findAs<Button>("root/Panel_1/Button_4");
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    EXPECT_TRUE(tap(button));
    EXPECT_EQ(clicks, 1);

    // The layout's own timeline runs to its last frame on the injected clock: 30 frames at speed 1/2.
    Timeline* timeline = LayoutLoader::createTimeline("engine_demo.csb");
    ASSERT_NE(timeline, nullptr);
    int lastFrames = 0;
    timeline->setLastFrameCallFunc([&] { ++lastFrames; });
    timeline->setTimeSpeed(0.5f);
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 30, false);
    advance(0.9f);
    EXPECT_EQ(lastFrames, 0);
    advance(0.2f);
    EXPECT_EQ(lastFrames, 1);

    // An HTTP request to a loopback server completes on the main thread.
    httplib::Server server;
    server.Get("/ping",
               [](const httplib::Request&, httplib::Response& r) { r.set_content("pong", "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.listen_after_bind(); });
    std::string body;
    long status = 0;
    const std::thread::id mainThread = std::this_thread::get_id();
    bool onMain = false;
    auto* request = new HttpRequest();
    request->autorelease();
    request->setUrl("http://127.0.0.1:" + std::to_string(port) + "/ping");
    request->setRequestType(HttpRequest::Type::GET);
    request->setResponseCallback([&](HttpClient*, HttpResponse* r) {
        status = r->getResponseCode();
        body.assign(r->getResponseBody().begin(), r->getResponseBody().end());
        onMain = std::this_thread::get_id() == mainThread;
    });
    HttpClient::getInstance()->send(request);
    EXPECT_TRUE(pumpUntil([&] { return status != 0; }, 10.0));
    server.stop();
    serving.join();
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body, "pong");
    EXPECT_TRUE(onMain);

    // A host method through the JVM, looked up by name and signature.
    ASSERT_NE(host::startTestJvm(), nullptr);
    ASSERT_TRUE(host::StandInHost::setValue("model", "型号 X1"));
    auto activity = host::JniHelper::getActivity();
    ASSERT_TRUE(activity.called());
    auto model = host::JniHelper::callStringMethod(activity.value, "getModel", "()Ljava/lang/String;");
    ASSERT_TRUE(model.called());
    EXPECT_EQ(model.value, "型号 X1");
}

}  // namespace
