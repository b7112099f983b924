#pragma once
// The "ListBox" and "ComboBox" window classes (behaviour in user/listbox.h
// and user/combo.h). Each control's item list lives in a table of the
// thread keyed by the window, dropped at WM_NCDESTROY.
namespace tw::user {

void register_listbox_class();
void register_combobox_class();

}  // namespace tw::user
