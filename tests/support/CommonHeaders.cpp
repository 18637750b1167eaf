// The translation unit that makes the tests' precompiled header (CommonHeaders.h); it defines
// nothing.
