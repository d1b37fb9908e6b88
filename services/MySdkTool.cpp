#include "services/MySdkTool.h"

#include "bridge/ZQSDKCallBackHelper.h"
#include "services/CallJournal.h"

void MySdkTool::Awake() {
  object()->DontDestroyOnLoad();
  CallJournal::Record("MySdkTool::Awake");
}

// The callback hub's work fills this; for now the first frame only creates
// the receiver of the native answers, which registers itself with the SDK.
void MySdkTool::Start() { ZQSDKCallBackHelper::GetInstance(); }
