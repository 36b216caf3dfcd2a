/*
 * Starts one XMPP server for the whole test program and gives the tests its address, certificate
 * and accounts. Google Test calls SetUp() before the first test and TearDown() after the last.
 * Failures in SetUp() do not fail a test here: they leave running false and a reason in problem,
 * for the tests to act on.
 */
#include "tests/network/XmppServer.h"

#include <SDL.h>

#include <fstream>
#include <sstream>

XmppServer *XmppServer::sServer = nullptr;

// Registered during static initialisation, before the tests run; Google Test owns the object and
// deletes it.
[[maybe_unused]] static const ::testing::Environment *const kRegistered =
	::testing::AddGlobalTestEnvironment(new XmppServer());

static std::string Script()
{
	return std::string(SUMLET_SOURCE_DIR) + "/scripts/xmpp-test-server.sh";
}

void XmppServer::SetUp()
{
	sServer = this;
	if (getenv("SUMLET_E2E_ROLE")) {
		// A game process of the end-to-end test uses the server its parent started.
		problem = "this is a game process of the end-to-end test";
		// directory stays empty, so TearDown() leaves the parent's server running.
		return;
	}
	char pattern[] = "/tmp/sumlet-xmpp-XXXXXX";
	if (!mkdtemp(pattern)) {
		problem = "no temporary directory";
		return;
	}
	directory = pattern;
	std::string command = "bash '" + Script() + "' start '" + directory + "' > '" + directory + "/start.log' 2>&1";
	if (system(command.c_str()) != 0) {
		std::ifstream log(directory + "/start.log");
		std::stringstream text;
		text << log.rdbuf();
		problem = "Prosody could not start: " + text.str();
		return;
	}
	std::ifstream env(directory + "/server.env");
	std::string line;
	while (std::getline(env, line)) {
		size_t equals = line.find('=');
		std::string key = line.substr(0, equals);
		std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
		if (key == "SUMLET_XMPP_HOST") host = value;
		if (key == "SUMLET_XMPP_PORT") port = (unsigned short)atoi(value.c_str());
		if (key == "SUMLET_XMPP_TRUST_CERT") certificate = value;
	}
	std::ifstream accounts(directory + "/accounts");
	std::string account, password;
	while (accounts >> account >> password) {
		passwords[account] = password;
	}
	// Port 0 means missing or unreadable; the three passwords are those of alice, bob and carol.
	running = port != 0 && passwords.size() == 3;
	if (!running) {
		problem = "the server's settings are incomplete in " + directory;
	}
}

void XmppServer::TearDown()
{
	if (directory.empty()) {
		return;
	}
	// The ';' removes the directory even when the stop script fails.
	std::string command = "bash '" + Script() + "' stop '" + directory + "' >/dev/null 2>&1; rm -rf '" + directory + "'";
	if (system(command.c_str()) != 0) {
		fprintf(stderr, "Couldn't stop the XMPP server in %s\n", directory.c_str());
	}
}

std::string XmppServer::Password(const std::string &account) const
{
	auto found = passwords.find(account);
	return found == passwords.end() ? "" : found->second;
}
