/*
 * Keeps account passwords in the desktop's secret store, keyed by address, when built with
 * SUMLET_HAVE_LIBSECRET; otherwise the same four functions report that there is no store. In the
 * libsecret build, storing, looking up and forgetting first check for a session bus, then make a
 * synchronous call that blocks the caller until the store answers.
 */
#include "game/services/NetworkPasswordStore.h"

#include <SDL.h>

#ifdef SUMLET_HAVE_LIBSECRET
#include <libsecret/secret.h>

static const SecretSchema *AccountSchema()
{
	// Static because the returned pointer must outlive the call. The entry with a null name ends
	// the attribute list, and "account" must match the attribute name passed in the calls below.
	static const SecretSchema schema = {
		"game.sumlet.XmppAccount", SECRET_SCHEMA_NONE,
		{ { "account", SECRET_SCHEMA_ATTRIBUTE_STRING }, { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING } },
		0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr
	};
	return &schema;
}

bool IsPasswordStoreAvailable()
{
	// Without a session bus the library would try to start one, which a headless run must not.
	const char *bus = SDL_getenv("DBUS_SESSION_BUS_ADDRESS");
	return bus && *bus;
}

bool StorePassword(const std::string &address, const std::string &password)
{
	if (!IsPasswordStoreAvailable()) {
		return false;
	}
	GError *error = nullptr;
	std::string label = "Sumlet network play: " + address;
	// The label is for people to read; the address given as "account" is what later finds the
	// entry. The final nullptr ends the attribute pairs.
	gboolean ok = secret_password_store_sync(AccountSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
		password.c_str(), nullptr, &error, "account", address.c_str(), nullptr);
	if (error) {
		SDL_Log("Network: the secret store did not keep the password: %s", error->message);
		g_error_free(error);
	}
	return ok;
}

std::string LookUpPassword(const std::string &address)
{
	if (!IsPasswordStoreAvailable()) {
		return "";
	}
	GError *error = nullptr;
	gchar *password = secret_password_lookup_sync(AccountSchema(), nullptr, &error, "account", address.c_str(), nullptr);
	if (error) {
		SDL_Log("Network: the secret store could not be read: %s", error->message);
		g_error_free(error);
	}
	// Copied before the library's buffer is freed. A missing entry and a failed lookup both come
	// out as "", and only the failure is logged.
	std::string value = password ? password : "";
	if (password) {
		secret_password_free(password);
	}
	return value;
}

void ForgetPassword(const std::string &address)
{
	if (!IsPasswordStoreAvailable()) {
		return;
	}
	GError *error = nullptr;
	secret_password_clear_sync(AccountSchema(), nullptr, &error, "account", address.c_str(), nullptr);
	if (error) {
		g_error_free(error);
	}
}
#else
bool IsPasswordStoreAvailable()
{
	return false;
}

bool StorePassword(const std::string &, const std::string &)
{
	return false;
}

std::string LookUpPassword(const std::string &)
{
	return "";
}

void ForgetPassword(const std::string &)
{
}
#endif
