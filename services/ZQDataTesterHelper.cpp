#include "services/ZQDataTesterHelper.h"

#include "services/CallJournal.h"

void ZQDataTesterHelper::Init() { CallJournal::Record("ZQDataTesterHelper::Init"); }
