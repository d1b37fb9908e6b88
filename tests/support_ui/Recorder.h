#pragma once
// Test handlers that write every pointer event they get to a shared log as
// "<object name> <event>", e.g. "Panel down".
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace testing_world {

using EventLog = std::vector<std::string>;

// Shared part: the log and the data of the last event.
class LoggedHandler : public engine::Behaviour {
 public:
  explicit LoggedHandler(EventLog* log) : log_(log) {}
  engine::PointerEventData last;

 protected:
  void Note(const char* what, const engine::PointerEventData& d) {
    last = d;
    log_->push_back(object()->name() + " " + what);
  }

 private:
  EventLog* log_;
};

class Recorder : public LoggedHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler {
 public:
  using LoggedHandler::LoggedHandler;
  void OnPointerDown(const engine::PointerEventData& d) override { Note("down", d); }
  void OnPointerUp(const engine::PointerEventData& d) override { Note("up", d); }
  void OnPointerClick(const engine::PointerEventData& d) override { Note("click", d); }
  void OnPointerEnter(const engine::PointerEventData& d) override { Note("enter", d); }
  void OnPointerExit(const engine::PointerEventData& d) override { Note("exit", d); }
};

class DragRecorder : public LoggedHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  using LoggedHandler::LoggedHandler;
  void OnBeginDrag(const engine::PointerEventData& d) override { Note("begin-drag", d); }
  void OnDrag(const engine::PointerEventData& d) override { Note("drag", d); }
  void OnEndDrag(const engine::PointerEventData& d) override { Note("end-drag", d); }
};

// The log without enter and exit entries.
inline EventLog Presses(const EventLog& log) {
  EventLog out;
  for (const auto& e : log)
    if (!e.ends_with(" enter") && !e.ends_with(" exit")) out.push_back(e);
  return out;
}

}  // namespace testing_world
