#pragma once
// Makes every behaviour of the game that the start scene or a template names
// available by that name. The start scene calls it before it builds; tests
// that instantiate game templates call it in their set-up. Repeats do nothing.
void RegisterGameTypes();
