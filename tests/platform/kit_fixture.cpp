/*
 * Routes commands 32832 and 32877, with their enable and check updates, to CKitFrame's handlers.
 */
#include "kit_fixture.h"

namespace tw::testing {

BEGIN_MESSAGE_MAP(CKitFrame, CFrameWnd)
  ON_COMMAND(32832, &CKitFrame::OnBack)
  ON_COMMAND(32877, &CKitFrame::OnHome)
  ON_UPDATE_COMMAND_UI(32832, &CKitFrame::OnUpdateBack)
  ON_UPDATE_COMMAND_UI(32877, &CKitFrame::OnUpdateHome)
END_MESSAGE_MAP()

}  // namespace tw::testing
