#pragma once

#include <string>

// The desktop's secret store (through libsecret) for the password of an XMPP account. Nothing is
// ever written anywhere else: without a secret store (no desktop session, or a build without
// libsecret) the password lives only in memory and is asked for again at the next start.

// Whether a secret store can be reached.
bool IsPasswordStoreAvailable();
// Keeps password for address; false when there is no secret store or it refused.
bool StorePassword(const std::string &address, const std::string &password);
// The password kept for address, or "" when none.
std::string LookUpPassword(const std::string &address);
// Removes the password kept for address, if any.
void ForgetPassword(const std::string &address);
