// SystemParametersInfo: the non-client metrics of the layer's one look.
#include <cstring>

#include "user/src/lower_api.h"

#include "base/internal/fixme.h"

namespace {

// 8 points at 96 dots an inch: the size of the stock interface font, whose
// cell of 13 pixels the bars and edits are laid out for.
LOGFONTA builtin_font(LONG weight) {
  LOGFONTA lf{};
  lf.lfHeight = -11;
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(lf.lfFaceName, "MS Shell Dlg");
  return lf;
}

}  // namespace

BOOL SystemParametersInfoA(UINT uiAction, UINT uiParam, PVOID pvParam, UINT) {
  // The one action served; others are announced and fail without touching pvParam.
  if (uiAction != SPI_GETNONCLIENTMETRICS) {
    tw::detail::fixme("SystemParametersInfo action " + std::to_string(uiAction));
    return FALSE;
  }
  auto* metrics = static_cast<NONCLIENTMETRICSA*>(pvParam);
  // The caller must fill in cbSize before the call. uiParam may be 0 or the same size; a mismatch
  // in either fails before anything is written.
  if (!metrics || metrics->cbSize != sizeof(NONCLIENTMETRICSA) || (uiParam && uiParam != sizeof(NONCLIENTMETRICSA))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Taken from GetSystemMetrics, so both calls report the same sizes.
  metrics->iBorderWidth = GetSystemMetrics(SM_CXBORDER);
  metrics->iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  metrics->iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
  metrics->iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
  metrics->iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
  metrics->lfCaptionFont = builtin_font(FW_BOLD);
  metrics->iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
  metrics->iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
  metrics->lfSmCaptionFont = builtin_font(FW_NORMAL);
  metrics->iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
  metrics->iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
  metrics->lfMenuFont = builtin_font(FW_NORMAL);
  metrics->lfStatusFont = builtin_font(FW_NORMAL);
  metrics->lfMessageFont = builtin_font(FW_NORMAL);
  return TRUE;
}
