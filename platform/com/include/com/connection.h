#pragma once
// Connection points for an object's event dispinterfaces.
//
// An event source holds a ConnectionPoints member, adds one point per
// outgoing dispinterface and answers IConnectionPointContainer by forwarding
// FindConnectionPoint to it. Fire calls a DISPID on every advised sink.
#include <span>
#include <vector>

#include <ocidl.h>
#include <oleauto.h>

#include <com/object.h>

namespace tw::com {

class ConnectionPoint final : public Object<IConnectionPoint> {
 public:
  // container is not AddRef'd: the container owns the point and detaches it
  // when it goes away.
  ConnectionPoint(IConnectionPointContainer* container, REFIID iid);

  STDMETHODIMP GetConnectionInterface(IID* iid) override;
  // E_UNEXPECTED once the container has gone.
  STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
  // Cookies count up from 1 and are never reused by a point.
  STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
  STDMETHODIMP Unadvise(DWORD cookie) override;
  STDMETHODIMP EnumConnections(IEnumConnections** e) override;  // E_NOTIMPL

  // Invokes dispid as a method on each sink, in the order they were advised,
  // with args given left to right (shared with the sinks, so VT_BYREF
  // arguments carry their answers back). A sink advised during the fire is
  // not called by it; one unadvised during the fire, by itself or anyone, is
  // not called after that. Sinks' results are ignored.
  void Fire(DISPID dispid, std::span<VARIANT> args);
  std::size_t SinkCount() const { return m_sinks.size(); }
  // The container is going away: releases every sink and the link back.
  void Detach();

 private:
  struct Sink {
    DWORD cookie;
    IDispatch* sink;  // owned reference, asked for the point's interface
  };
  bool Advised(DWORD cookie) const;

  IConnectionPointContainer* m_container;
  IID m_iid;
  std::vector<Sink> m_sinks;
  DWORD m_next_cookie = 1;
};

class ConnectionPoints {
 public:
  explicit ConnectionPoints(IConnectionPointContainer* owner) : m_owner(owner) {}
  ConnectionPoints(const ConnectionPoints&) = delete;
  ConnectionPoints& operator=(const ConnectionPoints&) = delete;
  ~ConnectionPoints();  // detaches and releases every point

  ConnectionPoint* Add(REFIID iid);  // nullptr when out of memory
  ConnectionPoint* Get(REFIID iid) const;
  // For IConnectionPointContainer::FindConnectionPoint.
  HRESULT Find(REFIID iid, IConnectionPoint** point) const;
  // Fires on the point of iid; nothing when there is none.
  void Fire(REFIID iid, DISPID dispid, std::span<VARIANT> args) const;

 private:
  IConnectionPointContainer* m_owner;
  std::vector<ConnectionPoint*> m_points;
};

}  // namespace tw::com
