#pragma once

#include "game/services/ScoreRecord.h"

#include "utils/array.h"

// Receives the records of one score request, once. The score list owns the callback and deletes
// it after the call, or unused when a new request or the list's destruction replaces it.
class ScoreListCallback
{
public:
	virtual ~ScoreListCallback() = default;
	// entries belong to the score list and stay valid until its next request or recording.
	virtual void OnScores(const array<ScoreRecord> &entries) = 0;
};

// Calls a member function of an object, which must outlive the callback.
template <class T>
class ObjectScoreListCallback : public ScoreListCallback
{
public:
	typedef void (T::*Method)(const array<ScoreRecord> &entries);

	ObjectScoreListCallback(T *object, Method method)
		: object(object), method(method)
	{
	}

	void OnScores(const array<ScoreRecord> &entries) override
	{
		(object->*method)(entries);
	}

private:
	T *object;
	Method method;
};
