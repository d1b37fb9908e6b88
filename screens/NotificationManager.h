#pragma once
// Hands the day's three notification texts to the native notification class
// once per run: it waits for the notification texts, picks one text of each of
// the three groups of the device's block at random and sends them joined as
// "third|first|second". A component of the start scene kept across scene loads.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class NotificationManager : public engine::Behaviour {
 public:
  static constexpr const char* kJavaClass = "com.zenquil.gameframework.NotificationTool";
  static constexpr const char* kLogPrefix = "NotificationManager texts: ";

  void Awake() override;
  void Start() override;

 private:
  engine::Routine SendTexts();
};
