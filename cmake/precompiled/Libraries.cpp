// The translation unit that makes the libraries' precompiled header (Libraries.h); it defines
// nothing.
