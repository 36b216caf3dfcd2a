#pragma once

#include <strophe.h>

// libstrophe, opened at the first network session instead of linked: with the TLS library it
// brings it would take 1.7 MB of every game's memory and time at every start, and most games never
// go online. Each member is the library's function of that name without its "xmpp_" prefix.
#define SUMLET_STROPHE_FUNCTIONS(F) \
	F(initialize) F(shutdown) F(ctx_new) F(ctx_free) F(free) F(run_once) \
	F(conn_new) F(conn_release) F(conn_is_secured) F(conn_set_cafile) F(conn_set_certfail_handler) \
	F(conn_set_flags) F(conn_set_jid) F(conn_set_pass) F(conn_set_sockopt_callback) \
	F(connect_client) F(disconnect) F(handler_add) F(send_raw) F(send_raw_string) \
	F(sockopt_cb_keepalive) F(stanza_get_attribute) F(stanza_get_child_by_name_and_ns) \
	F(stanza_get_children) F(stanza_get_context) F(stanza_get_from) F(stanza_get_text) \
	F(stanza_get_type)

struct StropheLibrary
{
#define SUMLET_STROPHE_MEMBER(name) decltype(&xmpp_##name) name;
	SUMLET_STROPHE_FUNCTIONS(SUMLET_STROPHE_MEMBER)
#undef SUMLET_STROPHE_MEMBER
};

// The library, opened at the first call (from any thread) and kept; null when it or one of its
// functions can't be found, which LibraryProblem then tells.
const StropheLibrary *Strophe();
const char *LibraryProblem();
