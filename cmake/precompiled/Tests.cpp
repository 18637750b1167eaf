// The translation unit that makes the test files' precompiled header (Tests.h); it defines
// nothing.
