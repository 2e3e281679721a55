// The program starts on the port it is given and answers the login road there.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AgentMsg.pb.h"
#include "Commands.h"
#include "TestClient.h"

using namespace gameserver;

namespace {

uint16_t freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Starts the program on port and reads its first line; the child and the read end of its output are
// given back.
std::string start(uint16_t port, pid_t& pid, int& outFd) {
    const std::string portText = std::to_string(port);
    int out[2];
    if (::pipe(out) != 0)
        return {};
    pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::execl(GAMESERVER_PROGRAM, GAMESERVER_PROGRAM, "--port", portText.c_str(), "--token-secret", "s3",
                "--think-ms", "10", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    outFd = out[0];
    std::string line;
    char c;
    while (pid > 0 && line.find('\n') == std::string::npos && ::read(out[0], &c, 1) == 1) line += c;
    return line;
}

}  // namespace

TEST(GameServerProgram, StartsOnTheGivenPortWithTheGivenSecret) {
    // A port found free can be taken by another process on the machine before the program binds it:
    // such a start is tried again on another port.
    uint16_t port = 0;
    pid_t pid = -1;
    int outFd = -1;
    std::string line;
    for (int attempt = 0; attempt < 5; ++attempt) {
        port = freePort();
        line = start(port, pid, outFd);
        if (line.find("127.0.0.1:" + std::to_string(port)) != std::string::npos)
            break;
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        if (outFd >= 0)
            ::close(outFd);
        pid = -1;
        outFd = -1;
    }
    ASSERT_GT(pid, 0);
    EXPECT_NE(line.find("127.0.0.1:" + std::to_string(port)), std::string::npos) << line;

    test::TestClient client;
    ASSERT_TRUE(client.connect(port));
    ASSERT_TRUE(client.send(cmd::LOGIN, test::loginRequest(77, "s3")));
    agent_msg::LoginResp resp;
    int code = -1;
    ASSERT_TRUE(client.expect(cmd::LOGIN_RESP, resp, &code, 5000));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(resp.result(), 1);

    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ::close(outFd);
}
