/*
 * Looks a name up first in a process-wide table of live states and then on the desktop, so that
 * handles opened separately end up on one state. The table's weak pointers never keep an object
 * alive. One mutex covers the lookup, the file's opening and the insertion, so two threads opening
 * one name cannot build two states.
 */
#include "kernel/src/objects.h"

#include <unistd.h>

#include <map>
#include <mutex>
#include <string>

#include <winerror.h>

namespace tw::kernel {
namespace {

struct Registry {
  std::mutex mutex;
  // By file path on the desktop, or "process:" + key without a desktop.
  std::map<std::string, std::weak_ptr<ObjectState>> states;
};

Registry& registry() {
  static Registry r;
  return r;
}

void prune(std::map<std::string, std::weak_ptr<ObjectState>>& states) {
  for (auto it = states.begin(); it != states.end();)
    it = it->second.expired() ? states.erase(it) : std::next(it);
}

}  // namespace

ObjectState::ObjectState(ObjectType type, std::unique_ptr<ObjectFile> file)
    : m_type(type), m_file(std::move(file)), m_pid(getpid()) {}

ObjectState::~ObjectState() = default;

bool ObjectState::ours() const { return m_pid == getpid(); }

Opened open_named(const ObjectName& name, ObjectType type, const NewObject* create, const MakeState& make) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  prune(r.states);
  std::string folder = kernel_folder();
  std::string where = folder.empty() ? "process:" + name.key : folder + "/" + file_name_of(name.key);

  auto found = r.states.find(where);
  if (found != r.states.end()) {
    std::shared_ptr<ObjectState> state = found->second.lock();
    // The pointer can still expire after prune, since a state's last owner lets go without taking
    // this mutex. A state inherited through fork is passed over, and the assignment below replaces
    // its entry with the child's own.
    if (state && state->ours()) {
      if (state->type() != type) return {nullptr, false, ERROR_INVALID_HANDLE};
      return {state, true, 0};
    }
  }

  std::unique_ptr<ObjectFile> file;
  bool existed = false;
  if (!folder.empty()) {
    ObjectFile::Result opened = ObjectFile::open(folder, name.key, type, create);
    if (!opened.file) return {nullptr, false, opened.error};
    file = std::move(opened.file);
    existed = opened.existed;
  } else if (!create) {
    return {nullptr, false, ERROR_FILE_NOT_FOUND};
  }
  DWORD error = 0;
  std::shared_ptr<ObjectState> state = make(std::move(file), &error);
  if (!state) return {nullptr, false, error};
  r.states[where] = state;
  return {state, existed, 0};
}

}  // namespace tw::kernel
