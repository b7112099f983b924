#pragma once
// CAPI: the automation object "Tarnwick.API" through which scripts and any
// other program of the user drive the running browser. Its 73 members are a
// fixed table (API.cpp): each member's DISPID is its place in the table,
// from 1, and every client depends on that order. Apart from a few members
// that always answer, a member does nothing and gives its neutral answer
// (0, FALSE, NULL, an empty text; -1 for the indexes) while EnableScript is
// off in the settings of the run, read at each call.
//
// A tab is named by its document ID: the window handle of its view as a
// long. An ID that names no tab gives the neutral answer too.
//
// Every object holds the application lock from construction to its last
// release, so a main window closed meanwhile only hides and the program ends
// when the last object goes. Calls arrive on the UI thread between messages;
// the prompt members run a modal loop in which other calls are served.
#include <afxdisp.h>
#include <afxwin.h>

#include <span>

#include <com/dispatch.h>

class CMainFrame;
class CQuillmarView;

class CAPI : public CCmdTarget, public tw::com::Dispatch<CAPI> {
  DECLARE_DYNCREATE(CAPI)

 public:
  CAPI();
  ~CAPI() override;

  // The members as clients see them, in DISPID order.
  static std::span<const tw::com::DispMember<CAPI>> Members();
  // The class factory (multiple use: the running program serves every
  // client); the application registers it with all the others.
  static COleObjectFactory& GetFactory();

  // EnableScript of the settings in memory; FALSE before they exist.
  static BOOL IsScriptEnabled();
  // The view whose window handle is nDocumentID, searched through every
  // view of every document; NULL when no tab has it.
  static CQuillmarView* FindViewByDocumentID(LONG nDocumentID);
  static LONG GetDocumentIDOf(CQuillmarView* pView);
  // The main frame of the run; NULL without one.
  static CMainFrame* GetFrame();

  // The one state of the object: set by the prompts, free for the client.
  LONG m_nResult = 0;

  // --- tabs and pages ---------------------------------------------------------
  CString GetAddressBarString();
  void SetAddressBarString(LPCTSTR lpszText);
  CString GetSearchBarString();
  void SetSearchBarString(LPCTSTR lpszText);
  CString GetURL();
  void SetURL(LPCTSTR lpszURL);
  LONG GetActiveIndex();
  void SetActiveIndex(LONG nIndex);
  LONG GetCount();
  LONG GetDocumentID(LONG nIndex);
  LPDISPATCH GetWindowObject(LONG nDocumentID);
  LPDISPATCH GetDocumentObject(LONG nDocumentID);
  LPDISPATCH GetWebBrowserObject(LONG nDocumentID);
  LONG NewWindow(LPCTSTR lpszURL, BOOL bActivate);
  void Close(LONG nDocumentID);
  void Navigate(LONG nDocumentID, LPCTSTR lpszURL);
  LONG GetIndex(LONG nDocumentID);
  BOOL IsBusy(LONG nDocumentID);
  BOOL IsRead(LONG nDocumentID);
  // The client's order: picture before sound.
  void SetSecurity(LONG nDocumentID, BOOL bJavaScript, BOOL bJava, BOOL bRunActiveX, BOOL bDownloadActiveX,
                   BOOL bPicture, BOOL bSound, BOOL bVideo);
  // nSwitch in the client's order: 0 JavaScript .. 4 Picture, 5 Sound, 6 Video.
  BOOL IsSecurityEnabled(LONG nDocumentID, int nSwitch);
  BOOL IsNavigateLock(LONG nDocumentID);
  void SetNavigateLock(LONG nDocumentID, BOOL bLock);
  void SetAutoRefresh(LONG nDocumentID, LONG nSeconds);
  LONG GetAutoRefresh(LONG nDocumentID);
  BOOL Search(LONG nDocumentID, LPCTSTR lpszText);
  void Hilight(LONG nDocumentID, LPCTSTR lpszText);

  // --- the frame, keys and commands ----------------------------------------------
  LONG GetHandle();
  void ExecCommand(LONG nID);

  // --- profiles (APIProfile.cpp) ----------------------------------------------
  // "Script.ini" of the user folder.
  static CString GetScriptProfilePath();
  static void WriteProfileText(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue, LPCTSTR lpszFile);
  // At most 4095 characters, as the profile functions' buffer holds.
  static CString GetProfileText(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPCTSTR lpszFile);
  // The whole value however long.
  static CString GetWholeProfileText(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault,
                                     LPCTSTR lpszFile);
  // The leading decimal integer of the text; 0 when it starts with none.
  static LONG LeadingInteger(LPCTSTR lpszText);
  void WriteProfileStringCipher(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue);
  CString GetProfileStringCipher(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault);
  void WriteProfileIntCipher(LPCTSTR lpszSection, LPCTSTR lpszKey, LONG nValue);
  LONG GetProfileIntCipher(LPCTSTR lpszSection, LPCTSTR lpszKey, LONG nDefault);

  // --- dialogs, files and lists (APIFiles.cpp) ------------------------------------
  CString InputBox(LPCTSTR lpszPrompt, LPCTSTR lpszDefault, BOOL bMasked);
  void MessageBox(LPCTSTR lpszText);
  LONG MsgBox(LPCTSTR lpszText, LPCTSTR lpszCaption, LONG nType);
  CString GetFavoriteFile();
  void SetFavoriteFile(LPCTSTR lpszPath);
  BOOL SaveFavorite(LPCTSTR lpszPath);
  void SaveClosedURL();
  void ReloadClosedURL();
  void AddSearchBarHistory(LPCTSTR lpszText);
  CString GetUserAgent();
  void SetUserAgent(LPCTSTR lpszText);

  // --- the output bar (APIOutput.cpp) ------------------------------------------
  BOOL GetOutputVisible();
  void SetOutputVisible(BOOL bVisible);
  LONG GetOutputCurSel();
  void SetOutputCurSel(LONG nIndex);
  CString GetOutputScript();
  void SetOutputScript(LPCTSTR lpszName);
  LONG OutputGetCount();
  void OutputAddString(LPCTSTR lpszText);
  void OutputInsertString(LONG nIndex, LPCTSTR lpszText);
  void OutputClear();
  CString OutputGetString(LONG nIndex);
  void OutputDeleteString(LONG nIndex);

 protected:
  // IDispatch, also under the object's own interface id.
  void* Find(REFIID riid) override;
};
