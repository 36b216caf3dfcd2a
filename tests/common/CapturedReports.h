#pragma once

// Collects the messages passed to ReportError while it exists, so a test can check what the player
// would have been shown:
//
//	CapturedReports reports;
//	...
//	EXPECT_EQ(reports.Last(), "Error: Game data is corrupt");

#include "utils/ReportError.h"

#include <string>
#include <vector>

class CapturedReports
{
public:
	CapturedReports()
	{
		Messages().clear();
		SetReportErrorHandler(Capture);
	}
	~CapturedReports() { SetReportErrorHandler(nullptr); }
	CapturedReports(const CapturedReports &) = delete;
	CapturedReports &operator=(const CapturedReports &) = delete;

	const std::vector<std::string> &All() const { return Messages(); }
	std::string Last() const { return Messages().empty() ? "<none>" : Messages().back(); }
	void Clear() { Messages().clear(); }

private:
	static std::vector<std::string> &Messages()
	{
		static std::vector<std::string> messages;
		return messages;
	}
	static void Capture(const char *message) { Messages().push_back(message); }
};
