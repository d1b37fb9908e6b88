/*
 * Applies the start options to the folder, locale and settings modules, then installs the
 * per-frame work; an empty folder or locale option is skipped, leaving that default in place.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Process.h"
#include "engine/platform/Settings.h"

namespace engine::Platform {

void Init(const Options& options) {
  if (!options.dataDir.empty()) Folders::SetDataPath(options.dataDir);
  if (!options.writableRoot.empty()) Folders::SetWritableRoot(options.writableRoot);
  if (!options.lang.empty()) Application::SetLocaleOverride(options.lang);
  // Must follow the folder overrides above, because DataPath() is read here to build the settings
  // path.
  Settings::Load(Folders::DataPath() + "/settings.json", options.settingsOverlay);
  // Create the writable folders now, so that a bad --data-dir shows at start.
  Folders::PersistentDataPath();
  Folders::InternalFilesPath();
  InstallFrameHooks();
}

void InstallFrameHooks() {
  Prefs::InstallFlushHook();
  JavaBridge::InstallInboxHook();
}

void Shutdown() {
  // Writes directly, since no later frame will run the flush hook.
  Prefs::Save();
  Process::ReapFinished();
}

}  // namespace engine::Platform
