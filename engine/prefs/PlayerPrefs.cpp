// The static face of the preferences: every call goes to PrefsStore::Current().
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

int PlayerPrefs::GetInt(const std::string& key, int def) { return PrefsStore::Current().GetInt(key, def); }
void PlayerPrefs::SetInt(const std::string& key, int value) { PrefsStore::Current().SetInt(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float def) {
    return PrefsStore::Current().GetFloat(key, def);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    PrefsStore::Current().SetFloat(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    return PrefsStore::Current().GetString(key, def);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    PrefsStore::Current().SetString(key, value);
}
bool PlayerPrefs::HasKey(const std::string& key) { return PrefsStore::Current().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { PrefsStore::Current().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { PrefsStore::Current().DeleteAll(); }
void PlayerPrefs::Save() { PrefsStore::Current().Commit(); }

PrefsStore* PlayerPrefs::Use(PrefsStore* store) {
    PrefsStore* previous = PrefsStore::installed_;
    PrefsStore::installed_ = store;
    return previous;
}

}  // namespace engine
