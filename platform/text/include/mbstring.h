#pragma once
// The C runtime's multibyte character tests; they follow the ANSI code page.
int _ismbblead(unsigned int c);
int _ismbbtrail(unsigned int c);
// Position of the byte at p: 0 single byte, 1 lead byte, 2 trail byte.
int _mbsbtype(const unsigned char* str, unsigned long pos);
unsigned char* _mbsinc(const unsigned char* p);
unsigned char* _mbschr(const unsigned char* s, unsigned int c);
unsigned char* _mbsrchr(const unsigned char* s, unsigned int c);
unsigned char* _mbsstr(const unsigned char* s, const unsigned char* sub);
#define _MBC_SINGLE 0
#define _MBC_LEAD 1
#define _MBC_TRAIL 2
#define _MBC_ILLEGAL (-1)
