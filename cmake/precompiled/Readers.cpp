// The translation unit that makes the readers' precompiled header (Readers.h); it defines
// nothing.
