/*
 * Once hidden, tells the manager to hide it by kind().
 */
#include "screens/Layer/PlaceholderUI.h"

#include "screens/UiManager.h"

void PlaceholderUI::AfterHide() { mUiManager->HideLayer(kind(), false); }
