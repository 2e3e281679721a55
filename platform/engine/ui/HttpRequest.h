#pragma once
// One HTTP request: type, URL, raw body, tag, and the completion to run on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

using HttpCallback = std::function<void(HttpClient*, HttpResponse*)>;

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };
    static constexpr size_t kMaxTagBytes = 255;

    HttpRequest() = default;
    ~HttpRequest() override;

    void setRequestType(Type t) { type_ = t; }
    Type getRequestType() const { return type_; }
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestData(const char* data, size_t len) { body_.assign(data, data + len); }
    const std::vector<char>& getRequestData() const { return body_; }
    // Longer tags are cut to 255 bytes.
    void setTag(const std::string& tag);
    const std::string& getTag() const { return tag_; }

    void setResponseCallback(HttpCallback cb);
    // The completion is skipped when the owner has gone by the time the answer arrives.
    void setResponseCallback(HttpCallback cb, std::weak_ptr<const void> owner);
    // Member completion; a reference-counted target is kept alive until the completion ran.
    template <class T>
    void setResponseCallback(T* target, void (T::*fn)(HttpClient*, HttpResponse*)) {
        setResponseCallback([target, fn](HttpClient* c, HttpResponse* r) { (target->*fn)(c, r); });
        if constexpr (std::is_base_of<Ref, T>::value)
            keepAlive(static_cast<Ref*>(target));
    }

    // Used by the client.
    void complete(HttpClient* client, HttpResponse* response);

private:
    void keepAlive(Ref* target);

    Type type_ = Type::GET;
    std::string url_;
    std::vector<char> body_;
    std::string tag_;
    HttpCallback callback_;
    bool guarded_ = false;
    std::weak_ptr<const void> owner_;
    Ref* target_ = nullptr;
};

class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    // True when the exchange completed at the transport level (any HTTP status).
    bool isSucceed() const { return succeed_; }
    long getResponseCode() const { return code_; }
    const std::string& getErrorBuffer() const { return error_; }
    std::vector<char>* getResponseData() { return &data_; }
    const std::vector<char>& getResponseBody() const { return data_; }

    void setSucceed(bool s) { succeed_ = s; }
    void setResponseCode(long c) { code_ = c; }
    void setErrorBuffer(const std::string& e) { error_ = e; }

private:
    HttpRequest* request_;
    bool succeed_ = false;
    long code_ = 0;
    std::string error_;
    std::vector<char> data_;
};

}  // namespace engine
