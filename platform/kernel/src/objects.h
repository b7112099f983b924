#pragma once
// The process's side of its kernel objects. Every handle to one object in
// this process shares one state (so that a mutex owned through one handle is
// owned through all of them); the state holds the object's desktop file and
// lets go of it when its last handle or view goes.
#include <sys/types.h>

#include <functional>
#include <memory>

#include <wintypes.h>

#include "kernel/src/names.h"
#include "kernel/src/object_file.h"

namespace tw::kernel {

class ObjectState {
 public:
  // file null: an object only this process sees (unnamed, or no desktop).
  ObjectState(ObjectType type, std::unique_ptr<ObjectFile> file);
  virtual ~ObjectState();
  ObjectState(const ObjectState&) = delete;
  ObjectState& operator=(const ObjectState&) = delete;

  ObjectType type() const { return m_type; }
  ObjectFile* file() const { return m_file.get(); }
  // False in a forked child for the states it inherited: those belong to
  // the parent, and the child opens objects of its own.
  bool ours() const;

 private:
  ObjectType m_type;
  std::unique_ptr<ObjectFile> m_file;
  pid_t m_pid;
};

// Makes the state for an object's file (null: a process-only object); null
// with *error set when it cannot.
using MakeState = std::function<std::shared_ptr<ObjectState>(std::unique_ptr<ObjectFile> file, DWORD* error)>;

struct Opened {
  std::shared_ptr<ObjectState> state;
  bool existed = false;
  DWORD error = 0;  // when state is null
};

// The named object: this process's state when it has one, else the desktop's
// object, else (create non-null) a new one. A name held by an object of
// another type: ERROR_INVALID_HANDLE. Without a desktop the names are this
// process's own.
Opened open_named(const ObjectName& name, ObjectType type, const NewObject* create, const MakeState& make);

}  // namespace tw::kernel
