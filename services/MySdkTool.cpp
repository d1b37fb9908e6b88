#include "services/MySdkTool.h"

#include "services/CallJournal.h"

void MySdkTool::Awake() {
  object()->DontDestroyOnLoad();
  CallJournal::Record("MySdkTool::Awake");
}
