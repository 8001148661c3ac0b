// The roster's record text. A damaged element costs only that worker; text that is no list at all is refused
// whole, so the caller can keep a copy before anything is written over it.
#include "core/SavedWorkerData.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace Game::Scripts::Runtime::SavingSystem {

namespace {

using json = nlohmann::json;

// The list and its records are two deep; a later save's extra members get a little room below that, but no
// element may hold the nesting that once overflowed the stack at every start.
constexpr std::size_t kDeepest = 4;

// Reads the list event by event (the library's reader keeps its own stack, not the call stack) and builds
// only the records: no document is made and nothing stored is ever dumped back into a message.
class RosterReader final : public json::json_sax_t {
public:
    explicit RosterReader(std::vector<std::string>* dropped) : dropped_(dropped) {}

    std::vector<SavedWorkerData> workers;
    std::string error;
    bool IsList() const { return !notArray_; }

    bool null() override { return Scalar("null", Level::NotInteger, Guid::NotString); }
    bool boolean(bool) override { return Scalar("a boolean", Level::NotInteger, Guid::NotString); }
    bool number_integer(number_integer_t value) override {
        return Scalar("a number", Fits(value) ? Level::Whole : Level::OutOfRange, Guid::NotString, value);
    }
    bool number_unsigned(number_unsigned_t value) override {
        const bool fits = value <= static_cast<number_unsigned_t>(std::numeric_limits<int>::max());
        return Scalar("a number", fits ? Level::Whole : Level::OutOfRange, Guid::NotString,
                      fits ? static_cast<long long>(value) : 0);
    }
    bool number_float(number_float_t, const string_t&) override {
        return Scalar("a number", Level::NotInteger, Guid::NotString);
    }
    bool string(string_t& value) override {
        if (depth_ == 2 && key_ == "guid") element_.guid = std::move(value);
        return Scalar("a string", Level::NotInteger, Guid::Text);
    }
    bool binary(binary_t&) override { return Scalar("binary", Level::NotInteger, Guid::NotString); }

    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& value) override {
        if (depth_ == 2) key_ = std::move(value);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }

private:
    enum class Level { Absent, Whole, NotInteger, OutOfRange };
    enum class Guid { Absent, Text, NotString };

    struct Element {
        bool isObject = false;
        bool tooDeep = false;
        Guid guidState = Guid::Absent;
        std::string guid;
        Level level = Level::Absent;
        int value = 0;
    };

    static bool Fits(long long value) {
        return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    }

    bool Scalar(const char* kind, Level level, Guid guid, long long value = 0) {
        if (depth_ == 0) notArray_ = true;
        if (notArray_) return true;
        if (depth_ == 1) {
            Drop(std::string("is ") + kind);
            return true;
        }
        if (depth_ == 2) Member(level, guid, value);
        return true;
    }

    // The last of repeated members counts, as for any JSON object read into a map.
    void Member(Level level, Guid guid, long long value) {
        if (key_ == "guid") {
            element_.guidState = guid;
            if (guid != Guid::Text) element_.guid.clear();
        } else if (key_ == "level") {
            element_.level = level;
            element_.value = level == Level::Whole ? static_cast<int>(value) : 0;
        }
    }

    bool Open(bool object) {
        if (depth_ == 0 && object) notArray_ = true;
        if (notArray_) {
            ++depth_;
            return true;
        }
        if (depth_ == 1) {
            element_ = Element();
            element_.isObject = object;
        }
        if (depth_ == 2) Member(Level::NotInteger, Guid::NotString, 0);
        if (++depth_ > kDeepest) element_.tooDeep = true;
        return true;
    }

    bool Close() {
        if (--depth_ == 1 && !notArray_) Finish();
        return true;
    }

    void Finish() {
        const Element& e = element_;
        if (e.tooDeep) return Drop("is nested deeper than a worker record can be");
        if (!e.isObject) return Drop("is an array");
        if (e.guidState == Guid::Absent) return Drop("is an object with no guid");
        if (e.guidState == Guid::NotString) return Drop("is an object whose guid is not a string");
        if (e.level == Level::Absent) return Drop("is an object with no level");
        if (e.level == Level::NotInteger) return Drop("is an object whose level is not an integer");
        if (e.level == Level::OutOfRange) return Drop("is an object whose level does not fit an int");
        workers.push_back({e.guid, e.value});
        ++index_;
    }

    void Drop(const std::string& why) {
        if (dropped_) dropped_->push_back("element " + std::to_string(index_) + " " + why);
        ++index_;
    }

    std::vector<std::string>* dropped_;
    // Read to its end all the same, so text that is not JSON either says so.
    bool notArray_ = false;
    std::size_t depth_ = 0;
    std::size_t index_ = 0;
    std::string key_;
    Element element_;
};

}  // namespace

bool ParseWorkersDatas(std::string_view text, std::vector<SavedWorkerData>& out, std::string* error,
                       std::vector<std::string>* dropped) {
    std::vector<std::string> droppedHere;
    RosterReader reader(&droppedHere);
    if (!json::sax_parse(text.begin(), text.end(), &reader) || !reader.error.empty() || !reader.IsList()) {
        if (error) *error = reader.error.empty() ? "not a JSON array" : reader.error;
        return false;
    }
    out = std::move(reader.workers);
    if (dropped) *dropped = std::move(droppedHere);
    return true;
}

std::string WriteWorkersDatas(const std::vector<SavedWorkerData>& workers) {
    // The ordered variant writes members in the order they are inserted below.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SavedWorkerData& worker : workers) {
        nlohmann::ordered_json element = nlohmann::ordered_json::object();
        element["guid"] = worker.guid;
        element["level"] = worker.level;
        list.push_back(std::move(element));
    }
    // An indent of -1 keeps everything on one line. The replace handler matters because the
    // default one throws on invalid UTF-8.
    return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Game::Scripts::Runtime::SavingSystem
