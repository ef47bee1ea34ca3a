"""Every scene, section by section."""

from . import emamorvan, rah, tal  # noqa: F401
