// Visual managers: the current one and the colours of the two looks.
#include <bcgcb.h>

// Keeps one current visual manager in a file-local pointer and fills colour members from the
// system colours. SetDefaultManager builds a manager from a runtime class and swaps it in,
// GetInstance makes a plain one on demand, and DestroyInstance deletes the current one. The XP
// look runs the base colour pass first, then replaces some results with blends.
IMPLEMENT_DYNCREATE(CBCGVisualManager, CObject)
IMPLEMENT_DYNCREATE(CBCGVisualManagerXP, CBCGVisualManager)

namespace {
CBCGVisualManager* g_pVisualManager = nullptr;
}  // namespace

// percentA weighs a and the rest goes to b, per channel, with fractions dropped: 200 and 255 at 75
// give (15000 + 6375) / 100 = 213.
COLORREF BCGMixColors(COLORREF a, COLORREF b, int percentA) {
  auto mix = [percentA](int x, int y) { return (x * percentA + y * (100 - percentA)) / 100; };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

CBCGVisualManager::CBCGVisualManager() { CBCGVisualManager::OnUpdateSystemColors(); }

CBCGVisualManager::~CBCGVisualManager() {
  // A manager deleted directly must not stay behind as the current one.
  if (g_pVisualManager == this) g_pVisualManager = nullptr;
}

BOOL CBCGVisualManager::SetDefaultManager(CRuntimeClass* pRTI) {
  if (!pRTI || !pRTI->IsDerivedFrom(RUNTIME_CLASS(CBCGVisualManager))) return FALSE;
  CObject* obj = pRTI->CreateObject();
  if (!obj) return FALSE;
  auto* manager = static_cast<CBCGVisualManager*>(obj);
  // The look switch belongs to the kit, not to a look.
  const BOOL look2000 = g_pVisualManager ? g_pVisualManager->m_bLook2000 : FALSE;
  // Runs only once the new object exists, so a failed call keeps the old manager; the look was
  // read above because this deletes its holder.
  DestroyInstance();
  g_pVisualManager = manager;
  manager->m_bLook2000 = look2000;
  manager->OnUpdateSystemColors();
  return TRUE;
}

CBCGVisualManager* CBCGVisualManager::GetInstance() {
  if (!g_pVisualManager) g_pVisualManager = new CBCGVisualManager;
  return g_pVisualManager;
}

void CBCGVisualManager::DestroyInstance() {
  CBCGVisualManager* old = g_pVisualManager;
  g_pVisualManager = nullptr;
  delete old;
}

void CBCGVisualManager::OnUpdateSystemColors() {
  m_clrBarFace = ::GetSysColor(COLOR_BTNFACE);
  m_clrBarShadow = ::GetSysColor(COLOR_BTNSHADOW);
  m_clrBarHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  m_clrGripper = m_clrBarShadow;
  m_clrMenuBack = ::GetSysColor(COLOR_MENU);
  m_clrMenuBorder = m_clrBarShadow;
  m_clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
  m_clrText = ::GetSysColor(COLOR_BTNTEXT);
  m_clrGrayText = ::GetSysColor(COLOR_GRAYTEXT);
}

CBCGVisualManagerXP::CBCGVisualManagerXP() { CBCGVisualManagerXP::OnUpdateSystemColors(); }

void CBCGVisualManagerXP::OnUpdateSystemColors() {
  CBCGVisualManager::OnUpdateSystemColors();
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  const COLORREF window = ::GetSysColor(COLOR_WINDOW);
  const COLORREF select = ::GetSysColor(COLOR_HIGHLIGHT);
  m_clrBarFace = BCGMixColors(face, window, 75);
  // The window colour comes first here, so it is the one weighted 85.
  m_clrMenuBack = BCGMixColors(window, face, 85);
  m_clrMenuImageMargin = m_clrBarFace;
  m_clrHighlight = BCGMixColors(select, window, 30);
  m_clrMenuBorder = BCGMixColors(::GetSysColor(COLOR_BTNSHADOW), RGB(0, 0, 0), 70);
  m_clrGripper = BCGMixColors(::GetSysColor(COLOR_BTNSHADOW), face, 70);
}
