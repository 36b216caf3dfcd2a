#pragma once

// The local XMPP server of the network tests: scripts/xmpp-test-server.sh starts it in a fresh
// directory once for the test program and stops it at the end. Its accounts are alice, bob and
// carol at "localhost". When Prosody cannot start, every test that needs it is skipped with the
// reason, unless SUMLET_REQUIRE_XMPP is set (CI), where that is a failure.

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include <map>
#include <string>

class XmppServer : public ::testing::Environment
{
public:
	void SetUp() override;
	void TearDown() override;

	static XmppServer *Get() { return sServer; }
	bool IsRunning() const { return running; }
	const std::string &Problem() const { return problem; }
	std::string Password(const std::string &account) const;
	const std::string &Host() const { return host; }
	unsigned short Port() const { return port; }
	const std::string &Certificate() const { return certificate; }
	const std::string &Directory() const { return directory; }

private:
	static XmppServer *sServer;
	bool running = false;
	std::string problem;
	std::string directory;
	std::string host;
	unsigned short port = 0;
	std::string certificate;
	std::map<std::string, std::string> passwords;
};

// Skips the test (or fails it, in CI) when the server is not running.
#define REQUIRE_XMPP_SERVER()                                                                \
	do {                                                                                     \
		if (!XmppServer::Get()->IsRunning()) {                                               \
			if (getenv("SUMLET_REQUIRE_XMPP")) {                                              \
				FAIL() << "The local XMPP server is required: " << XmppServer::Get()->Problem(); \
			}                                                                                \
			GTEST_SKIP() << "No local XMPP server: " << XmppServer::Get()->Problem();        \
		}                                                                                    \
	} while (0)
