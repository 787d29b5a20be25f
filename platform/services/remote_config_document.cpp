#include "platform/services/remote_config_document.h"

#include <nlohmann/json.hpp>

#include "platform/services/web_address.h"

namespace engine {
namespace {

// Receives the parser's events. Keeps only what the switches need and refuses the document as
// soon as it nests too deep, which ends the parse there.
class SwitchCollector final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit SwitchCollector(RemoteConfigDocument& out) : out_(out) {}

    bool null() override { return value(nullptr); }
    bool boolean(bool b) override { return value(&b); }
    bool number_integer(number_integer_t n) override { return number(static_cast<double>(n)); }
    bool number_unsigned(number_unsigned_t n) override { return number(static_cast<double>(n)); }
    bool number_float(number_float_t n, const string_t&) override { return number(static_cast<double>(n)); }
    bool string(string_t&) override { return value(nullptr); }
    bool binary(binary_t&) override { return value(nullptr); }

    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& name) override {
        if (depth_ == 1) key_ = std::move(name);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        // The parser quotes what it read last: server bytes, escaped for the log.
        if (out_.error.empty()) out_.error = printableText(e.what());
        return false;
    }

    bool sawObject() const { return sawObject_; }

private:
    bool open(bool isObject) {
        if (depth_ == 0) {
            if (!isObject) return refuse("not a JSON object");
            sawObject_ = true;
        } else {
            value(nullptr);  // a nested value is not a switch
        }
        if (++depth_ > kMaxRemoteConfigDepth)
            return refuse("nested deeper than " + std::to_string(kMaxRemoteConfigDepth) + " levels");
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }
    // A value at the top level is the member named by the last key; a later duplicate wins.
    bool value(const bool* b) {
        if (depth_ == 0) return refuse("not a JSON object");
        if (depth_ != 1) return true;
        out_.numbers.erase(key_);
        if (b) out_.booleans[key_] = *b;
        else out_.booleans.erase(key_);
        return true;
    }
    bool number(double n) {
        if (!value(nullptr)) return false;
        if (depth_ == 1) out_.numbers[key_] = n;
        return true;
    }
    bool refuse(std::string why) {
        out_.error = std::move(why);
        return false;
    }

    RemoteConfigDocument& out_;
    int depth_ = 0;
    bool sawObject_ = false;
    std::string key_;
};

}  // namespace

RemoteConfigDocument readRemoteConfig(std::string_view bytes) {
    RemoteConfigDocument document;
    SwitchCollector collector(document);
    bool parsed = nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &collector, nlohmann::json::input_format_t::json,
                                            /*strict=*/true, /*ignore_comments=*/false);
    if (!parsed || !collector.sawObject()) {
        if (document.error.empty()) document.error = "not a JSON object";
        document.booleans.clear();
        document.numbers.clear();
    }
    return document;
}

}  // namespace engine
