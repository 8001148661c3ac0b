// What every stand-in service client shares: it keeps its latest calls in memory for tests to read and
// appends every call to the data folder's analytics outbox, one JSON object a line. Keys handed to a client
// are kept masked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::services {

struct RecordedCall {
    std::uint64_t sequence = 0;  // process-wide order of calls across every client
    std::string service;
    std::string call;
    nlohmann::ordered_json args;  // an array, in the order the client takes them

    // {"service": ..., "call": ..., "args": [...]}
    nlohmann::ordered_json ToJson() const;
    // The outbox line: the object above with ", " and ": " between its parts, no trailing newline.
    std::string ToLine() const;
};

class CallRecorder {
public:
    // Calls kept in memory: a long run would otherwise hold every call it ever made. When the history
    // passes this, its older half goes (the outbox file keeps them all).
    static constexpr std::size_t kKeptCalls = 256;

    explicit CallRecorder(std::string service);

    const std::string& service() const { return service_; }
    const std::vector<RecordedCall>& Calls() const { return calls_; }
    // The calls of one operation, in order.
    std::vector<RecordedCall> CallsOf(std::string_view call) const;
    void Clear() { calls_.clear(); }

    // "<data folder>/analytics.jsonl"; empty when there is no data folder.
    static std::filesystem::path OutboxPath();
    // Every character but the last four as "*"; four or fewer all as "*"; empty stays empty.
    static std::string Mask(std::string_view secret);
    // Compact JSON with ", " between elements and ": " after keys.
    static std::string Spaced(const nlohmann::ordered_json& value);

protected:
    template <class... A>
    static nlohmann::ordered_json Args(A&&... args) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        (list.push_back(nlohmann::ordered_json(std::forward<A>(args))), ...);
        return list;
    }
    void Record(std::string call, nlohmann::ordered_json args);

private:
    std::string service_;
    std::vector<RecordedCall> calls_;
    bool warnedAboutOutbox_ = false;
};

}  // namespace engine::services
