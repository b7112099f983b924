#pragma once
// The table of the keys of section [Generic] of "Tarnwick.ini": for each key
// its name, type, default and the CSettings member it binds to, in the order
// the file is written. The only place a default lives: CSettings::SetDefaults,
// Load and Save and the options pages all read this table.
#include <afx.h>

#include "core/Settings.h"

enum SettingType { SETTING_INT, SETTING_STRING };

struct SettingKey {
  LPCTSTR pszName;  // the key as stored, also the member's name
  SettingType nType;
  int nDefault;                    // SETTING_INT
  LPCTSTR pszDefault;              // SETTING_STRING: the default text, or NULL when nDefaultID names it
  UINT nDefaultID;                 // SETTING_STRING: string-table id of the default text (0: pszDefault)
  int CSettings::*pnMember;        // SETTING_INT
  CString CSettings::*pstrMember;  // SETTING_STRING
  int nMin, nMax;                  // nMin < nMax: Load clamps the value into nMin..nMax
  BOOL bEmptyIsDefault;            // SETTING_STRING: an empty stored value loads as the default
  BOOL bSaved;                     // FALSE: read by Load, never written by Save
};

// The section all keys live in.
extern const TCHAR g_szSettingsSection[];  // "Generic"

// All keys: the 238 saved keys in file order, then the read-only ones.
extern const SettingKey g_settingKeys[];
extern const int g_nSettingKeys;

// The key of that name (case-blind, as the file matches names), or NULL.
const SettingKey* FindSettingKey(LPCTSTR name);

// The default of a string key: its text, or the string-table entry in the
// thread's language.
CString GetSettingDefaultText(const SettingKey& key);
