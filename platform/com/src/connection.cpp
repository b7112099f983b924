/*
 * Delivers events from a source object to its listeners. A ConnectionPoint keeps the sinks advised
 * for one interface, each under a cookie, and ConnectionPoints holds the points of one owner and
 * picks among them by interface id. Advise takes a reference on the sink, Fire calls the sinks,
 * and Unadvise or Detach gives the reference back. A point holds its container without a
 * reference, so the owner's points are detached when the owner's set is destroyed, as a client may
 * still hold one.
 */
#include <algorithm>

#include <com/connection.h>

namespace tw::com {

ConnectionPoint::ConnectionPoint(IConnectionPointContainer* container, REFIID iid)
    : m_container(container), m_iid(iid) {}

STDMETHODIMP ConnectionPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = m_iid;
  return S_OK;
}

STDMETHODIMP ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (!container) return E_POINTER;
  *container = m_container;
  if (!m_container) return E_UNEXPECTED;
  m_container->AddRef();
  return S_OK;
}

STDMETHODIMP ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (!cookie) return E_POINTER;
  *cookie = 0;
  if (!sink) return E_POINTER;
  // A detached point takes no new sinks.
  if (!m_container) return E_UNEXPECTED;
  void* events = nullptr;
  // The query both proves that the sink supports the interface and yields the reference that
  // m_sinks keeps.
  if (FAILED(sink->QueryInterface(m_iid, &events)) || !events) return CONNECT_E_CANNOTCONNECT;
  // The point's interface is a dispinterface: its pointer is an IDispatch.
  m_sinks.push_back({m_next_cookie, static_cast<IDispatch*>(events)});
  *cookie = m_next_cookie++;
  return S_OK;
}

STDMETHODIMP ConnectionPoint::Unadvise(DWORD cookie) {
  auto it = std::find_if(m_sinks.begin(), m_sinks.end(), [&](const Sink& s) { return s.cookie == cookie; });
  if (it == m_sinks.end()) return CONNECT_E_NOCONNECTION;
  IDispatch* sink = it->sink;
  m_sinks.erase(it);
  sink->Release();  // last, as the sink may run code that reaches this point
  return S_OK;
}

STDMETHODIMP ConnectionPoint::EnumConnections(IEnumConnections** e) {
  if (e) *e = nullptr;
  return E_NOTIMPL;
}

bool ConnectionPoint::Advised(DWORD cookie) const {
  return std::any_of(m_sinks.begin(), m_sinks.end(), [&](const Sink& s) { return s.cookie == cookie; });
}

void ConnectionPoint::Fire(DISPID dispid, std::span<VARIANT> args) {
  if (m_sinks.empty()) return;
  // A sink may unadvise, advise or drop the last reference to the source
  // while it runs: call a snapshot, each sink held, and skip those gone.
  AddRef();
  std::vector<Sink> snapshot = m_sinks;
  for (const Sink& s : snapshot) s.sink->AddRef();
  // DISPPARAMS takes arguments right to left, so (a, b, c) goes out as c, b, a. The copies are
  // shallow and the caller still owns the values.
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  for (const Sink& s : snapshot) {
    // An earlier sink in this round may have removed this one. A sink added during the round is
    // not in the snapshot and first hears the next event.
    if (!Advised(s.cookie)) continue;
    DISPPARAMS dp{reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    VARIANT ignored;
    VariantInit(&ignored);
    UINT arg_err = 0;
    // The result code is dropped so that one failing sink does not keep the event from the rest.
    s.sink->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &dp, &ignored, nullptr, &arg_err);
    VariantClear(&ignored);
  }
  for (const Sink& s : snapshot) s.sink->Release();
  // This may destroy the point, so no member may be used after it.
  Release();
}

void ConnectionPoint::Detach() {
  m_container = nullptr;
  std::vector<Sink> sinks;
  // The list is emptied before the first Release, so a sink that calls back from there finds the
  // point already detached.
  sinks.swap(m_sinks);
  for (const Sink& s : sinks) s.sink->Release();
}

ConnectionPoints::~ConnectionPoints() {
  for (ConnectionPoint* p : m_points) {
    p->Detach();
    p->Release();
  }
}

ConnectionPoint* ConnectionPoints::Add(REFIID iid) {
  auto* point = new (std::nothrow) ConnectionPoint(m_owner, iid);
  if (point) m_points.push_back(point);
  return point;
}

// The pointer is borrowed; Find is the variant that adds a reference for the caller.
ConnectionPoint* ConnectionPoints::Get(REFIID iid) const {
  for (ConnectionPoint* p : m_points) {
    IID own;
    p->GetConnectionInterface(&own);
    if (IsEqualIID(own, iid)) return p;
  }
  return nullptr;
}

HRESULT ConnectionPoints::Find(REFIID iid, IConnectionPoint** point) const {
  if (!point) return E_POINTER;
  *point = Get(iid);
  if (!*point) return CONNECT_E_NOCONNECTION;
  (*point)->AddRef();
  return S_OK;
}

void ConnectionPoints::Fire(REFIID iid, DISPID dispid, std::span<VARIANT> args) const {
  if (ConnectionPoint* p = Get(iid)) p->Fire(dispid, args);
}

}  // namespace tw::com
