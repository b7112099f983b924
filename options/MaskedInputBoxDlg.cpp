#include "options/MaskedInputBoxDlg.h"

#include "res/resource.h"

CMaskedInputBoxDlg::CMaskedInputBoxDlg(CWnd* pParent) : CInputBoxDlg(IDD_MASKED_INPUT_BOX, pParent) {}
