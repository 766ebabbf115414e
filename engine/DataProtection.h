// Per-user data protection: bytes sealed so that only the same user on this machine can
// open them again. The stand-in for the platform's protection is an AEAD seal
// (libsodium's XChaCha20-Poly1305) under a per-user random 32-byte key kept in its own
// file, "DataProtection.key", in the user's config folder (FPaths::UserConfigDir).
//
// The key file is created exclusively, mode 0600. The config folder may be a link; the
// folder it resolves to must be this user's, and is used with the mode it has (a folder
// the engine makes for it is 0700). A key file that is not a regular file of this user,
// has group or other permission bits, or is not exactly 32 bytes is replaced with a new
// key, so everything sealed before no longer opens.
#pragma once

#include "engine/Containers.h"

struct FPlatformDataProtection
{
	// Whether a key is kept for this user, made now when missing. False when none can be
	// kept (the config folder cannot be made, is not this user's, or takes no key file):
	// then Protect fails, and the caller has no way to keep a secret on this machine.
	static bool CanKeepKey();
	// Seals Plain, binding Context (any fixed text of the caller: opening needs the same
	// one). False exactly when no key can be kept (as CanKeepKey says); OutSealed is then
	// empty, and the caller must not store anything in the seal's place.
	static bool Protect(const TArray<uint8>& Plain, const TArray<uint8>& Context, TArray<uint8>& OutSealed);
	// Deletes the temporary key files that killed key writes left in the config folder
	// (through a link to it; a missing folder is not made). Every key load does it too.
	static void DeleteStaleTemporaryFiles();
	// Opens what Protect sealed. False for anything tampered with, sealed under another
	// key or another context, or too short; OutPlain is then empty.
	static bool Unprotect(const TArray<uint8>& Sealed, const TArray<uint8>& Context, TArray<uint8>& OutPlain);
};

struct FBase64
{
	// Standard alphabet, padded.
	static FString Encode(const TArray<uint8>& Bytes);
	// Strict: standard alphabet, padding required, no white space; false otherwise.
	static bool Decode(const FString& Text, TArray<uint8>& OutBytes);
};
