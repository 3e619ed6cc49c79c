/*
 * Checks over a plain loopback socket that the development server sends the headers a browser
 * needs before a page from another origin may read its answers. Each test starts its own
 * DevServer, builds a request with Request, and lets Head send it and cut the answer down to its
 * head. The checks are then substring searches in that text, each including the line's closing
 * CRLF so that a longer value does not match.
 */
#include "DevServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace bs {
namespace {

/// The raw answer's head to one request, as a browser sees it (the game's client reads no headers).
std::string Head(int port, const std::string& request) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return {};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
        char buffer[4096];
        ssize_t n = 0;
        // One recv may end in the middle of the head, so pieces are gathered until the blank line
        // shows up, the peer closes (0) or the read fails (-1).
        while (answer.find("\r\n\r\n") == std::string::npos && (n = recv(fd, buffer, sizeof buffer, 0)) > 0)
            answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    // The + 2 keeps the CRLF of the last header line, so a search ending in \r\n finds that header
    // too. Without a blank line, npos + 2 wraps to 1 and at most one character is left.
    return answer.substr(0, answer.find("\r\n\r\n") + 2);
}

std::string Request(const std::string& method, const std::string& path, const std::string& extra = "") {
    // Whatever is passed as extra must end in its own CRLF, because the Connection line is joined
    // straight onto it.
    return method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: http://127.0.0.1:8000\r\n" + extra +
           "Connection: close\r\n\r\n";
}

// What the browser build's page fetches from another origin: each answer must let it read them.
TEST(DevServerCors, EveryAnswerTheBrowserFetchesLetsAnyOriginReadIt) {
    DevServer server;
    ASSERT_TRUE(server.listening());
    for (const char* path :
         {"/crosspromotion?pid=3", "/icons/1.png", "/ad?d=1", "/coin.png", "/banner.png", "/server-error/ad?d=1", "/nothing"}) {
        SCOPED_TRACE(path);
        const std::string head = Head(server.port(), Request("GET", path));
        EXPECT_NE(head.find("HTTP/1.1 "), std::string::npos) << head;
        EXPECT_NE(head.find("Access-Control-Allow-Origin: *\r\n"), std::string::npos) << head;
    }
}

TEST(DevServerCors, APreflightIsAnsweredWithTheMethodAndTheHeadersAskedFor) {
    DevServer server;
    ASSERT_TRUE(server.listening());
    const std::string head = Head(
        server.port(),
        Request("OPTIONS", "/ad?d=1", "Access-Control-Request-Method: GET\r\nAccess-Control-Request-Headers: x-bladespire\r\n"));
    EXPECT_NE(head.find("HTTP/1.1 204"), std::string::npos) << head;
    EXPECT_NE(head.find("Access-Control-Allow-Origin: *\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("Access-Control-Allow-Methods: GET\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("Access-Control-Allow-Headers: x-bladespire\r\n"), std::string::npos) << head;
}

}  // namespace
}  // namespace bs
