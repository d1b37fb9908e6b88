#include "services/ZQSABTestHelper.h"

#include "services/CallJournal.h"

void ZQSABTestHelper::Init() { CallJournal::Record("ZQSABTestHelper::Init"); }
