#pragma once
// The one table of screen kinds: class name, object template, whether it
// pauses the board, whether the back key closes it, the object paths its code
// looks up below its root, and how it is made from text arguments. The
// manager's by-name show, its queued shows, IsPause, the back-closable flag
// of every screen and the all-templates test read it.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class IUiBase;

struct ScreenKind {
  std::string_view name;  // the screen's class name, the key of the screen table
  std::string_view group;
  std::string_view bundle;
  // The template name ("" for kinds that pick it at run time, e.g. GameUI).
  std::string_view templateName;
  bool backClosable;
  bool pausing;
  // Paths of the parts the screen's code looks up below its root (empty for
  // screens that are not built yet).
  std::span<const std::string_view> paths;
  // Makes the screen from the arguments of a by-name show; throws
  // std::invalid_argument when they do not fit.
  std::function<std::unique_ptr<IUiBase>(const std::vector<std::string>& args)> make;
  // Built in our own art (false: a journalled placeholder until its work lands).
  bool built;
};

namespace ScreenTable {
// Every kind, in the order of the table.
std::span<const ScreenKind> All();
// The kind of that class name, or nullptr.
const ScreenKind* Find(std::string_view name);
}  // namespace ScreenTable
