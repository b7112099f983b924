#pragma once
// The choosers' dialog and the folder chooser's callback (chooser_dialog.cpp).
#include <optional>
#include <string>

#include <shlobj.h>

#include "shell/internal/chooser.h"

namespace tw::detail {

// Runs the request (chooser.cpp); bi: the folder chooser's record.
std::optional<std::string> run_chooser(ChooserRequest& r, const BROWSEINFOA* bi);
// The modal dialog; the full path chosen, nullopt for Cancel.
std::optional<std::string> run_chooser_dialog(ChooserRequest& r, const BROWSEINFOA* bi);
// Without a dialog: the callback hears BFFM_INITIALIZED with a hidden
// window of the chooser; the folder it selects (or "").
std::string browse_callback_selection(const BROWSEINFOA* bi);

// Ids of the dialog's controls, as the platform numbers them.
constexpr int kFileNameEdit = 1152, kFilterCombo = 1136, kFileNameLabel = 1090, kFilterLabel = 1089;
constexpr int kFolderTitle = 0x3742, kFolderEdit = 0x3744;

}  // namespace tw::detail
