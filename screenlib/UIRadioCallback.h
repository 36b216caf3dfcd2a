#pragma once

// Receives the new value of a radio group (UIElementRadioGroup::SetRadioCallback). The group owns
// its callback and deletes it when it is replaced or the group is destroyed.
class UIRadioCallback
{
public:
	virtual ~UIRadioCallback() { }

	virtual void Call(int value) = 0;
};

// Calls a member function of an object with a fixed pointer argument and the group's value. The
// object is not owned and must outlive the callback.
template <class T>
class UIObjectRadioCallback : public UIRadioCallback
{
public:
	typedef void (T::*Method)(void *param, int value);

	UIObjectRadioCallback(T *object, Method method, void *param)
		: m_object(object), m_method(method), m_param(param) { }

	void Call(int value) override
	{
		(m_object->*m_method)(m_param, value);
	}

private:
	T *m_object;
	Method m_method;
	void *m_param;
};
