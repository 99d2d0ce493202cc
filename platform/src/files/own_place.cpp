/*
 * Walks a name one step at a time from an open folder, so that the owner of a link is checked
 * before the link is followed. The steps still to go wait in a queue; the target of a link goes in
 * front of them, and its own links are then checked in the same way. The result is an open folder
 * and the step to use in it.
 */
#include "files/own_place.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>

#include <array>
#include <climits>
#include <cstdio>
#include <deque>

#include "handler_slot.h"
#include "vxplatform/files/file_system.h"

namespace Platform {
namespace {

constexpr int kMostLinks = 40;  // As many as the system follows in one name.
constexpr mode_t kPrivateFolder = 0700;

using Steps = std::deque<std::string>;

// Puts the steps of `name` in front of those still to go. Empty steps and "." go nowhere.
void PushSteps(std::string_view name, Steps& steps) {
  Steps front;
  for (size_t start = 0; start <= name.size();) {
    const size_t end = std::min(name.find('/', start), name.size());
    // ".." stays a step, so it is opened from the folder really reached, after links. "/a//b/../c"
    // gives a, b, .., c.
    if (const std::string_view step = name.substr(start, end - start); !step.empty() && step != ".")
      front.emplace_back(step);
    start = end + 1;
  }
  steps.insert(steps.begin(), front.begin(), front.end());
}

// With O_PATH and O_NOFOLLOW a link is opened itself, not its target.
Descriptor OpenPath(int folder, const char* name, int flags = 0) {
  return Descriptor(openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC | flags));
}

auto& RefusedLinkSlot() {
  static auto& slot = *new HandlerSlot<void(const std::string&)>([](const std::string&) {});
  return slot;
}

std::optional<OwnPlace> Refuse(const std::string& name, const std::string& step, const struct stat& link) {
  // The handler may write to a file of the user's that this very link stands in the way of.
  thread_local bool isTelling = false;
  const std::string notice =
      fmt::format("{}: not followed: \"{}\" is a link that user {} made", name, step, link.st_uid);
  std::fprintf(stderr, "%s\n", notice.c_str());
  // A handler that comes back here on the same thread is not called again, which would never end;
  // the notice still goes to stderr.
  if (!isTelling) {
    isTelling = true;
    RefusedLinkSlot()(notice);
    isTelling = false;
  }
  Fail(ERROR_ACCESS_DENIED);
  return std::nullopt;
}

std::optional<OwnPlace> Failed(const std::string& name) {
  FailOnPath(name);
  return std::nullopt;
}

}  // namespace

RefusedLinkHandler SetRefusedLinkHandler(RefusedLinkHandler handler) {
  return RefusedLinkSlot().Exchange(std::move(handler));
}

bool IsOwnLink(const struct stat& link) { return link.st_uid == geteuid() || link.st_uid == 0; }

std::optional<OwnPlace> OwnPlaceOf(const std::string& name, LastStep last) {
  const bool toFolder = last == LastStep::kFolder || last == LastStep::kNewFolder;
  Steps steps;
  PushSteps(name, steps);
  Descriptor folder = OpenPath(AT_FDCWD, name.starts_with('/') ? "/" : ".", O_DIRECTORY);
  if (!folder) return Failed(name);
  // Where a file link of the user's stands, for when it leads nowhere.
  std::optional<OwnPlace> link;
  for (int links = 0; !steps.empty();) {
    const std::string step = std::move(steps.front());
    steps.pop_front();
    const bool isLast = steps.empty() && !toFolder;
    Descriptor at = OpenPath(folder.Get(), step.c_str());
    // This comes before the other ENOENT cases: with a -> b -> missing the answer is where a
    // stands, and no folder is made on the way.
    if (!at && errno == ENOENT && link) return link;
    if (!at && errno == ENOENT && isLast) return OwnPlace{std::move(folder), step};
    if (!at && errno == ENOENT && last == LastStep::kNewFolder) {
      if (mkdirat(folder.Get(), step.c_str(), kPrivateFolder) != 0 && errno != EEXIST) return Failed(name);
      // The step is opened again rather than taken as made: after EEXIST it may be a link or a
      // file of somebody else's.
      steps.push_front(step);
      continue;
    }
    struct stat status;
    if (!at || fstat(at.Get(), &status) != 0) return Failed(name);
    if (S_ISLNK(status.st_mode)) {
      if (isLast && last == LastStep::kName) return OwnPlace{std::move(folder), step};
      if (!IsOwnLink(status)) return Refuse(name, step, status);
      std::array<char, PATH_MAX> target;
      // The empty name reads the very link whose owner was checked, even if its name has since
      // been given to another.
      const ssize_t length = readlinkat(at.Get(), "", target.data(), target.size());
      if (length < 0) return Failed(name);
      // A target that fills the buffer may have been cut short, so it is not followed.
      if (++links > kMostLinks || static_cast<size_t>(length) == target.size()) {
        Fail(ErrorFromErrno(ELOOP));
        return std::nullopt;
      }
      if (isLast && !link) {
        // A duplicate, because `folder` itself moves on with the walk.
        link = OwnPlace{Descriptor(fcntl(folder.Get(), F_DUPFD_CLOEXEC, 0)), step};
        if (!link->folder) return Failed(name);
      }
      const std::string_view followed(target.data(), static_cast<size_t>(length));
      // A relative target goes on from the folder the link stands in, which `folder` still is.
      if (followed.starts_with('/')) folder = OpenPath(AT_FDCWD, "/", O_DIRECTORY);
      PushSteps(followed, steps);
      continue;
    }
    if (isLast) return OwnPlace{std::move(folder), step};
    if (!S_ISDIR(status.st_mode)) {
      Fail(ERROR_PATH_NOT_FOUND);
      return std::nullopt;
    }
    folder = std::move(at);
  }
  if (!toFolder) {  // The name ends where a file should be named.
    Fail(ERROR_PATH_NOT_FOUND);
    return std::nullopt;
  }
  return OwnPlace{std::move(folder), "."};
}

}  // namespace Platform
