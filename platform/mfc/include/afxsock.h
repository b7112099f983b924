#pragma once
// The framework's sockets start-up. The layer's network code needs no
// library start, so AfxSocketInit always succeeds; the program still calls
// it where the platform would need it.
#include <afx.h>

struct WSAData;
typedef WSAData* LPWSADATA;

// TRUE; lpwsaData is not written (the layer has no such record).
BOOL AfxSocketInit(LPWSADATA lpwsaData = nullptr);
