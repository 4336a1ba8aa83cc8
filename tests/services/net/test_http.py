import json
import os
import socket

import harness
import peers
from harness import step_until
from vantor2d import DownLoader, HttpClient, HttpRequest, Node

GET, POST, PUT, DELETE, UNKNOWN = range(5)
REFUSED, FILE, NETWORK, STATUS = range(1, 5)
TIMED_OUT = '(?i)timed? ?out'


def setUpModule():
    global server
    server = peers.HttpPeer()


def tearDownModule():
    server.stop()


def pattern(size):
    return ''.join(chr(i % 251) for i in range(size))


class Answer(object):
    def __init__(self, response):
        self.response = response
        for name in ('Succeed', 'ResponseCode', 'ResponseData', 'ResponseHeader', 'ErrorBuffer', 'HttpRequest'):
            setattr(self, name, getattr(response, name))


class HttpTest(harness.SceneTestCase):
    def setUp(self):
        harness.SceneTestCase.setUp(self)
        self.client = HttpClient()
        self.client.TimeoutForConnect = self.client.TimeoutForRead = 30
        self.answers = []

    def request(self, url, **properties):
        request = HttpRequest()
        request.Url = server.url + url if url.startswith('/') else url
        request.RequestType = GET
        request.ResponseCallback = lambda response: self.answers.append(Answer(response))
        for name, value in properties.items():
            setattr(request, name, value)
        return request

    def fetch(self, url, **properties):
        self.client.send(self.request(url, **properties))
        step_until(lambda: self.answers)
        return self.answers.pop()

    def test_request_properties(self):
        request = HttpRequest()
        self.assertEqual((request.RequestType, request.Url, request.RequestData, request.Tag, request.Headers),
                         (UNKNOWN, '', None, '', ()))
        request.Headers = ['A: 1', 'B: 2']
        for value, text in [(5, 'A tuple of strings is expected'), (['C: 3', 4], 'Invalid string'),
                            (['C: 3\rD: 4'], 'Invalid string'), (['C: 3\nD: 4'], 'Invalid string')]:
            self.assertRaisesRegexp(ValueError, text, setattr, request, 'Headers', value)
        self.assertEqual(request.Headers, ('A: 1', 'B: 2'))
        for name in ('RequestType', 'Url', 'RequestData', 'Tag'):
            self.assertRaises(TypeError, setattr, request, name, None)
        self.assertRaises(AttributeError, getattr, request, 'ResponseCallback')
        self.assertRaises(TypeError, setattr, self.client, 'TimeoutForRead', 'long')
        self.assertEqual(HttpClient().TimeoutForRead, 30)
        for other in (None, Node(), HttpRequest.__new__(HttpRequest)):
            self.assertRaisesRegexp(ValueError, 'Not a valid HttpRequest', self.client.send, other)

    def test_each_method_carries_headers_and_a_binary_body(self):
        body = 'a\0b\xff' * 1000
        for kind, method in enumerate(['GET', 'POST', 'PUT', 'DELETE']):
            answer = self.fetch('/echo', RequestType=kind, RequestData=body, Headers=['X-Token: 7'])
            seen = json.loads(answer.ResponseData)
            self.assertEqual((seen['method'], seen['headers']['X-Token'], seen['body']),
                             (method, '7', '' if kind == GET else body.encode('hex')))

    def test_a_response_after_a_redirect(self):
        answer = self.fetch('/redirect?to=/bytes/70000', Tag='mine')
        self.assertEqual((answer.Succeed, answer.ResponseCode, answer.ErrorBuffer), (True, 200, ''))
        self.assertEqual(answer.ResponseData, pattern(70000))
        self.assertRegexpMatches(answer.ResponseHeader, r'(?s)^HTTP/1.1 200 .*Content-Length: 70000\r\n')
        self.assertEqual(answer.HttpRequest.Tag, 'mine')
        self.assertIsNone(answer.response.ResponseCode)

    def test_a_redirect_keeps_method_and_body_together(self):
        repeated, fetched = 'data'.encode('hex'), ('GET', '')
        for kind, status, expected in [(PUT, 301, ('PUT', repeated)), (PUT, 302, ('PUT', repeated)), (PUT, 303, fetched),
                                       (DELETE, 302, ('DELETE', repeated)), (DELETE, 303, fetched),
                                       (POST, 302, fetched), (POST, 307, ('POST', repeated))]:
            answer = self.fetch('/redirect/%d?to=/echo' % status, RequestType=kind, RequestData='data')
            seen = json.loads(answer.ResponseData)
            self.assertEqual((seen['method'], seen['body']), expected, (kind, status))

    def test_failures_arrive_as_responses(self):
        untrusted = peers.HttpPeer('--certificate', 'peer.pem')
        self.addCleanup(untrusted.stop)
        local = 'file://' + harness.write_file('secret', 'secret')
        for url, kind, code, body in [
            ('/status/404', GET, 404, 'status 404'), ('/bytes/1', UNKNOWN, 0, ''), ('/bytes/1', -1, 0, ''),
            ('', GET, 0, ''), (local, GET, 0, ''), ('/redirect?to=' + local, GET, 302, ''),
            ('/cut/2', GET, 200, '\0'), (untrusted.url + '/bytes/1', GET, 0, ''),
        ]:
            answer = self.fetch(url, RequestType=kind)
            self.assertEqual((answer.Succeed, answer.ResponseCode, answer.ResponseData), (False, code, body), url)
            self.assertTrue(answer.ErrorBuffer)

    def test_timeouts(self):
        self.client.TimeoutForConnect, self.client.TimeoutForRead = 300, 1
        self.assertRegexpMatches(self.fetch('/stall/10').ErrorBuffer, TIMED_OUT)

        # It never answers the TLS greeting, so the connection is never up.
        mute = socket.socket()
        self.addCleanup(mute.close)
        mute.bind(('127.0.0.1', 0))
        mute.listen(1)
        self.client.TimeoutForConnect, self.client.TimeoutForRead = 1, 300
        self.assertRegexpMatches(self.fetch('https://127.0.0.1:%d/' % mute.getsockname()[1]).ErrorBuffer, TIMED_OUT)

    def test_send_keeps_the_order_and_takes_a_copy(self):
        request = self.request('/')
        for size in (900000, 1, 2):
            request.Url = server.url + '/bytes/%d' % size
            self.client.send(request)
        step_until(lambda: len(self.answers) == 3)
        self.assertEqual([len(answer.ResponseData) for answer in self.answers], [900000, 1, 2])

    def test_send_immediate_passes_a_stalled_request(self):
        stalled = peers.HttpPeer()
        self.client.send(self.request(stalled.url + '/silent', Tag='stalled'))
        self.client.sendImmediate(self.request('/bytes/0', Tag='immediate'))
        step_until(lambda: self.answers)
        stalled.stop()
        step_until(lambda: len(self.answers) == 2)
        self.assertEqual([answer.HttpRequest.Tag for answer in self.answers], ['immediate', 'stalled'])

    def test_a_callback_may_replace_itself_release_its_request_and_raise(self):
        def callback(response):
            response.HttpRequest.ResponseCallback = None
            response.HttpRequest.release()
            raise KeyError(response.ResponseCode)

        with self.assertPrintsError('KeyError'):
            self.client.send(self.request('/bytes/1', ResponseCallback=callback))
            self.fetch('/bytes/1')


class DownloaderTest(harness.SceneTestCase):
    def setUp(self):
        harness.SceneTestCase.setUp(self)
        self.events, self.progress = [], []
        self.downloader = DownLoader()
        self.downloader.setErrorCallBack(lambda *event: self.events.append(('error',) + event))
        self.downloader.setFileSuccessCallBack(lambda *event: self.events.append(('file',) + event))
        self.downloader.setDataSuccessCallBack(lambda *event: self.events.append(('data',) + event))
        self.downloader.setProgressCallBack(lambda *event: self.progress.append(event))

    def next_event(self):
        step_until(lambda: self.events)
        return self.events.pop(0)

    def test_a_file_with_progress(self):
        self.downloader.createDownloadFileTask(server.url + '/bytes/900000', 'new/folder/file', 'id')
        self.assertEqual(self.next_event(), ('file', 'id', 'new/folder/file'))
        with open('new/folder/file', 'rb') as whole:
            self.assertEqual(whole.read(), pattern(900000))
        self.assertEqual(sum(event[2] for event in self.progress), 900000)
        self.assertEqual(repr(self.progress[-1][:2] + self.progress[-1][3:]), "('id', 'new/folder/file', 900000L, 900000L)")

    def test_a_relative_path_lies_in_the_writable_folder_and_is_reported_as_given(self):
        os.mkdir('elsewhere')
        os.chdir('elsewhere')
        self.addCleanup(os.chdir, harness.WRITABLE)
        self.downloader.createDownloadFileTask(server.url + '/bytes/10', 'saved/relative', 'id')
        self.assertEqual(self.next_event(), ('file', 'id', 'saved/relative'))
        self.assertEqual([os.listdir('.'), open(harness.WRITABLE + '/saved/relative', 'rb').read()], [[], pattern(10)])

    def test_tasks_outlive_the_object(self):
        for index in range(20):
            self.downloader.createDownloadDataTask(server.url + '/bytes/10', str(index))
        del self.downloader
        self.assertItemsEqual([self.next_event() for _ in range(20)], [('data', str(index), '') for index in range(20)])

    def test_errors(self):
        for url, path, codes in [
            (server.url + '/status/503', 'failed', (STATUS, 503)), (server.url + '/cut/100', 'failed', (NETWORK, 18)),
            ('ftp://127.0.0.1/', 'failed', (REFUSED, 0)), (server.url + '/bytes/1', '', (FILE, 2)),
        ]:
            self.downloader.createDownloadFileTask(url, path, 'id')
            event = self.next_event()
            self.assertEqual(event[:5], ('error', 'id', path) + codes)
            self.assertTrue(event[5])
            self.assertEqual([name for name in os.listdir('.') if name.startswith('failed')], [])

    def test_a_callback_may_replace_itself_and_raise(self):
        def first(*event):
            self.downloader.setErrorCallBack(lambda *event: self.events.append(event[0]))
            raise KeyError(event)

        self.downloader.setErrorCallBack(first)
        with self.assertPrintsError('KeyError'):
            for identifier in 'ab':
                self.downloader.createDownloadDataTask('', identifier)
            self.assertEqual(self.next_event(), 'b')

    def test_without_init_nothing_happens(self):
        empty = DownLoader.__new__(DownLoader)
        self.assertEqual((empty.setErrorCallBack(len), empty.createDownloadDataTask(server.url, 'id')), (None, None))

    def test_a_stalled_task_is_left_for_the_shutdown(self):
        self.downloader.createDownloadFileTask(server.url + '/stall/100', 'stalled', 'id')
        step_until(lambda: self.progress)
        self.assertFalse(os.path.exists('stalled'))
