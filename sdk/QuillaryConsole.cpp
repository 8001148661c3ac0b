/*
 * Copies the captured log into a text component while enabled, subscribing on enable and using the
 * stored token to unsubscribe on disable.
 */
#include "sdk/QuillaryConsole.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "sdk/Quillary.h"

namespace QuillarySDK {

void QuillaryConsole::OnEnable() {
    _subscription = Quillary::OnLogMessage.Add([this] { Show(); });
    _console = GetComponent<engine::ui::Text>();
    // Messages raised while disabled were not heard, so the text is refreshed at once.
    Show();
}

void QuillaryConsole::OnDisable() { Quillary::OnLogMessage.Remove(_subscription); }

void QuillaryConsole::CleanConsole() {
    Quillary::CleanLog();
    Show();
}

void QuillaryConsole::Show() {
    if (_console) _console->SetText(Quillary::LOG());
}

}  // namespace QuillarySDK
